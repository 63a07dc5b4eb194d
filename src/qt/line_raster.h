// One-pixel lines written straight into an RGB32 image: the first pixel drawn, the last left
// out, dash-dot optional. Only the visible part is walked, so lines of any length are cheap.
#pragma once

#include <QImage>

namespace spiegel {

void RasterLine(QImage& image, int x1, int y1, int x2, int y2, QRgb color, bool dashDot);

}  // namespace spiegel
