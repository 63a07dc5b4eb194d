/*
 * Walks the device rows a box covers, finds where the outer ellipse and one a logical pixel
 * smaller cross each row, and paints the columns between them as outline and, on request, those
 * inside as fill. The geometry stays in logical coordinates; `ratio` converts only at pixel
 * centres.
 */
#include "ellipse_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "line_raster.h"

namespace spiegel {

namespace {
// Half the width of an ellipse with half axes a, b at height y from its centre; below 0
// where the row misses it.
double HalfWidth(double a, double b, double y) {
  if (a <= 0 || b <= 0 || std::abs(y) >= b) return -1;
  const double t = y / b;
  return a * std::sqrt(1 - t * t);
}
}  // namespace

void RasterEllipseScaled(QImage& image, const QRect& box, QRgb outline, std::optional<QRgb> fill,
                         double ratio) {
  if (box.isEmpty()) return;
  const double cx = box.x() + box.width() / 2.0, cy = box.y() + box.height() / 2.0;
  const double outerA = box.width() / 2.0, outerB = box.height() / 2.0;
  const double innerA = outerA - 1, innerB = outerB - 1;
  const std::int64_t width = image.width(), height = image.height();
  // Rows count by their centres: at ratio 1.5, a box from y = 2 with height 4 covers rows 3 to 8,
  // clipped to the image.
  const std::int64_t top = std::max<std::int64_t>(CeilOf(box.y() * ratio - 0.5), 0);
  const std::int64_t bottom =
      std::min<std::int64_t>(CeilOf((box.y() + box.height()) * ratio - 0.5) - 1, height - 1);
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  // Device columns whose centres lie in [from, to] (logical coordinates).
  auto span = [&](QRgb* row, double from, double to, QRgb color) {
    const std::int64_t first = std::max<std::int64_t>(CeilOf(from * ratio - 0.5), 0);
    // A centre exactly on `to` is left to the next span, so ring and fill meet without overlap.
    const std::int64_t last = std::min<std::int64_t>(CeilOf(to * ratio - 0.5) - 1, width - 1);
    for (std::int64_t m = first; m <= last; ++m) row[m] = 0xFF000000u | color;
  };
  for (std::int64_t n = top; n <= bottom; ++n) {
    const double y = (n + 0.5) / ratio - cy;
    const double outer = HalfWidth(outerA, outerB, y);
    if (outer < 0) continue;
    auto* row = reinterpret_cast<QRgb*>(bits + n * stride);
    const double inner = HalfWidth(innerA, innerB, y);
    // Near the top and bottom, or in a box at most two pixels wide or high, the inner ellipse
    // misses the row and the outline runs right across.
    if (inner <= 0) {
      span(row, cx - outer, cx + outer, outline);
      continue;
    }
    span(row, cx - outer, cx - inner, outline);
    span(row, cx + inner, cx + outer, outline);
    if (fill) span(row, cx - inner, cx + inner, *fill);
  }
}

}  // namespace spiegel
