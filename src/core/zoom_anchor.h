// Zooming about the pointer (the wheel) or the fingers' midpoint (a pinch) instead of the
// picture's centre, as maps and drawing programs do.
#pragma once

#include <optional>

#include "geometry.h"
#include "navigation.h"
#include "view_transform.h"

namespace spiegel {

// Keeps the world point under a picture pixel there while the zoom steps: over several steps
// at one place (the notches of a wheel, a pinch) the point first found there is kept, so that
// the pan's rounding to whole world units does not add up. It stays within half a world unit,
// which is half a pixel times the scale.
class ZoomAnchor {
 public:
  // One step (ZoomIn or ZoomOut) about pixel (px, py); the view's three panels change. A step
  // beyond the representable range raises the overflow error and changes nothing.
  void Step(ViewTransform& view, NavStep step, double px, double py);

 private:
  struct Kept {
    double px, py;
    Point world;          // under (px, py) when the steps there began
    ViewTransform after;  // the view the last step left: any other change starts anew
  };
  std::optional<Kept> kept_;
};

}  // namespace spiegel
