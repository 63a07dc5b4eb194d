// One-pixel lines written straight into an RGB32 image: the first pixel drawn, the last left
// out, dash-dot optional. Only the visible part is walked, so lines of any length are cheap.
#pragma once

#include <QImage>
#include <cstdint>

namespace spiegel {

// The smallest whole number not below v, for values well inside the 64-bit range; cheaper
// than std::ceil in the per-pixel loops.
std::int64_t CeilOf(double v);

void RasterLine(QImage& image, int x1, int y1, int x2, int y2, QRgb color, bool dashDot);

// The same line, given in logical pixels, on an image of `ratio` device pixels per logical
// pixel: one logical pixel thick, its course at device resolution, so diagonals stay fine
// instead of showing doubled steps. Covers the same logical pixels along its main direction
// and the same dash-dot rhythm.
void RasterLineScaled(QImage& image, int x1, int y1, int x2, int y2, QRgb color, bool dashDot,
                      double ratio);

}  // namespace spiegel
