// "Figur einpassen": the view in which the whole figure fills the picture.
#pragma once

#include <span>

#include "geometry.h"
#include "scene.h"
#include "view_transform.h"

namespace spiegel {

// Pixels kept clear between the figure and each edge of the picture.
inline constexpr int kFitMargin = 16;

// The view of a picture of width × height that shows the mirrors, the eye, the point and
// `images` (the virtual points the picture shows) as large as they fit, centred, kFitMargin
// pixels clear of the edges. A figure beyond the pan's range raises the overflow error.
ViewTransform FittedView(const Scene& scene, std::span<const Point> images, int width, int height);

// Whether that figure lies wholly inside the picture of `view`; not where it lies beyond the
// screen's range.
bool FigureInView(const Scene& scene, std::span<const Point> images, const ViewTransform& view);

}  // namespace spiegel
