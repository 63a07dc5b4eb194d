// Ellipse outlines on a high-density image, written straight into the pixels: the ring one
// logical pixel wide inside the box, at the device's resolution.
#pragma once

#include <QImage>
#include <QRect>
#include <optional>

namespace spiegel {

// `box` is in logical pixels: the outline's outer edge touches its sides. With `fill`, the
// inside is filled too.
void RasterEllipseScaled(QImage& image, const QRect& box, QRgb outline, std::optional<QRgb> fill,
                         double ratio);

}  // namespace spiegel
