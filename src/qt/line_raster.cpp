#include "line_raster.h"

#include "canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace spiegel {

namespace {

// Minor coordinate at `step` pixels along the major axis, rounded half up.
std::int64_t MinorAt(std::int64_t step, std::int64_t major, std::int64_t minor) {
  const std::int64_t num = 2 * step * minor + major;
  const std::int64_t den = 2 * major;
  // floor division for either sign
  return num >= 0 ? num / den : -((-num + den - 1) / den);
}

}  // namespace

std::int64_t CeilOf(double v) {
  const auto t = static_cast<std::int64_t>(v);  // towards zero
  return t < v ? t + 1 : t;
}

void RasterLine(QImage& image, int x1, int y1, int x2, int y2, QRgb color, bool dashDot) {
  const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? dy : dx;  // total change of the minor coordinate
  const int majorDir = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const std::int64_t majorSize = xMajor ? image.width() : image.height();

  // Steps 0 .. major-1 are drawn; keep those whose major coordinate lies inside the image.
  std::int64_t first = 0, last = major - 1;
  if (majorDir > 0) {
    first = std::max<std::int64_t>(first, -majorStart);
    last = std::min<std::int64_t>(last, majorSize - 1 - majorStart);
  } else {
    first = std::max<std::int64_t>(first, majorStart - (majorSize - 1));
    last = std::min<std::int64_t>(last, majorStart);
  }
  const int width = image.width(), height = image.height();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const QRgb pixel = 0xFF000000u | color;
  for (std::int64_t step = first; step <= last; ++step) {
    if (dashDot && !DashDotOn(step)) continue;
    const std::int64_t a = majorStart + majorDir * step;
    const std::int64_t b = minorStart + MinorAt(step, major, minor);
    const std::int64_t x = xMajor ? a : b, y = xMajor ? b : a;
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel;
  }
}

void RasterLineScaled(QImage& image, int x1, int y1, int x2, int y2, QRgb color, bool dashDot,
                      double ratio) {
  const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const int majorDir = (xMajor ? dx : dy) < 0 ? -1 : 1;
  // Change of the minor coordinate per step along the major axis, in the drawing direction.
  const double perStep = majorDir * static_cast<double>(xMajor ? dy : dx) / double(major);
  const std::int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const std::int64_t majorSize = xMajor ? image.width() : image.height();
  const std::int64_t minorSize = xMajor ? image.height() : image.width();

  // The logical pixels drawn along the major axis, [low, low + major), and the device pixels
  // whose centres fall inside them.
  const std::int64_t low = majorDir > 0 ? majorStart : majorStart - major + 1;
  const std::int64_t first = std::max<std::int64_t>(CeilOf(low * ratio - 0.5), 0);
  const std::int64_t last =
      std::min<std::int64_t>(CeilOf((low + major) * ratio - 0.5) - 1, majorSize - 1);
  // The centre line runs through the centres of the first and last logical pixels and is one
  // logical pixel thick: device column m covers the device rows whose centres lie within half
  // a logical pixel of it, starting at edge(m) = base + m * perStep.
  const double base = minorStart * ratio + (0.5 - (majorStart + 0.5) * ratio) * perStep - 0.5;
  const auto wholeRatio = static_cast<std::int64_t>(ratio);
  const bool whole = double(wholeRatio) == ratio;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const QRgb pixel = 0xFF000000u | color;
  for (std::int64_t m = first; m <= last; ++m) {
    if (dashDot) {
      const auto logicalPixel = static_cast<std::int64_t>((m + 0.5) / ratio);  // m >= 0
      if (!DashDotOn((logicalPixel - majorStart) * majorDir)) continue;
    }
    const double edge = base + m * perStep;
    const std::int64_t from = CeilOf(edge);
    const std::int64_t to = whole ? from + wholeRatio - 1 : CeilOf(edge + ratio) - 1;
    for (std::int64_t n = std::max<std::int64_t>(from, 0); n <= std::min(to, minorSize - 1); ++n) {
      const std::int64_t x = xMajor ? m : n, y = xMajor ? n : m;
      reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel;
    }
  }
}

}  // namespace spiegel
