#include "raster_canvas.h"

#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "ellipse_raster.h"
#include "line_raster.h"

namespace spiegel {

namespace {

QPen ToQPen(Pen pen) {
  QPen qpen(ToQColor(pen.color));
  qpen.setWidth(1);
  qpen.setCosmetic(true);
  qpen.setStyle(pen.style == PenStyle::Solid ? Qt::SolidLine : Qt::DashDotLine);
  return qpen;
}

QBrush ToQBrush(Brush brush) {
  return brush.style == BrushStyle::Solid ? QBrush(ToQColor(brush.color)) : QBrush(Qt::NoBrush);
}

// The pixels from the first corner up to, not including, the second, in either order.
QRect CoveredPixels(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
               QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

// An outline drawn with a 1-pixel pen covers rect.size() + 1: shrink by one to stay inside.
QRect StrokeRect(const QRect& covered) {
  return covered.adjusted(0, 0, -1, -1);
}

// On a high-density image the outline is one logical pixel wide, and its centre line runs
// through the logical pixels' centres: it covers whole logical pixels, as at ratio 1, while
// curves and slopes are drawn at the device's resolution.
QPen ScaledPen(const QPen& pen) {
  QPen wide(pen);
  wide.setCosmetic(false);
  wide.setWidthF(1.0);
  wide.setJoinStyle(Qt::MiterJoin);
  return wide;
}

}  // namespace

QColor ToQColor(Color color) {
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

RasterCanvas::~RasterCanvas() {
  Finish();
}

void RasterCanvas::Finish() {
  if (painter_) painter_->end();
  painter_.reset();
}

bool RasterCanvas::Scaled() const {
  return image_.devicePixelRatio() != 1.0;
}

QPainter& RasterCanvas::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setPen(ToQPen(pen_));
    painter_->setBrush(ToQBrush(brush_));
  }
  return *painter_;
}

void RasterCanvas::SetPen(Pen pen) {
  pen_ = pen;
  if (painter_) painter_->setPen(ToQPen(pen_));
}

void RasterCanvas::SetBrush(Brush brush) {
  brush_ = brush;
  if (painter_) painter_->setBrush(ToQBrush(brush_));
}

void RasterCanvas::FillRect(int x1, int y1, int x2, int y2) {
  const QRect covered = CoveredPixels(x1, y1, x2, y2);
  if (brush_.style == BrushStyle::Solid && !covered.isEmpty()) {
    Painter().fillRect(covered, ToQColor(brush_.color));
  }
}

void RasterCanvas::MoveTo(int x, int y) {
  current_ = QPoint(x, y);
}

void RasterCanvas::LineTo(int x, int y) {
  // QPainter leaves out the pixel at its own normalised end, not at the end drawn towards.
  Painter();  // begins the session first: it detaches the image that both write into
  const QRgb color = ToQColor(pen_.color).rgb();
  const bool dashDot = pen_.style == PenStyle::DashDot;
  // A wider pen: the same line again beside itself, a pixel apart across its major axis, so
  // that the dashes stay where the thin line has them.
  // In 64 bits: the ends may lie anywhere in the 32-bit range.
  const bool steep =
      std::llabs(std::int64_t{y} - current_.y()) > std::llabs(std::int64_t{x} - current_.x());
  const auto beside = [](int v, int d) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + d, INT_MIN, INT_MAX));
  };
  const int first = -(pen_.width / 2);
  for (int d = first; d < first + std::max(pen_.width, 1); ++d) {
    const int dx = steep ? d : 0, dy = steep ? 0 : d;
    const int x1 = beside(current_.x(), dx), y1 = beside(current_.y(), dy);
    if (Scaled()) {
      RasterLineScaled(image_, x1, y1, beside(x, dx), beside(y, dy), color, dashDot,
                       image_.devicePixelRatio());
    } else {
      RasterLine(image_, x1, y1, beside(x, dx), beside(y, dy), color, dashDot);
    }
  }
  current_ = QPoint(x, y);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const QRect covered = CoveredPixels(x1, y1, x2, y2);
  if (covered.isEmpty()) return;
  QPainter& p = Painter();
  if (brush_.style == BrushStyle::Solid) p.fillRect(covered, ToQColor(brush_.color));
  if (Scaled()) {
    // The outline's four sides, each a band of whole logical pixels.
    const QColor stroke = ToQColor(pen_.color);
    const QRect inner = covered.adjusted(1, 1, -1, -1);
    p.fillRect(QRect(covered.left(), covered.top(), covered.width(), 1), stroke);
    p.fillRect(QRect(covered.left(), covered.bottom(), covered.width(), 1), stroke);
    if (inner.height() > 0) {
      p.fillRect(QRect(covered.left(), inner.top(), 1, inner.height()), stroke);
      p.fillRect(QRect(covered.right(), inner.top(), 1, inner.height()), stroke);
    }
    return;
  }
  p.save();
  p.setBrush(Qt::NoBrush);
  p.drawRect(StrokeRect(covered));
  p.restore();
}

void RasterCanvas::Polygon(std::span<const PixelPoint> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const PixelPoint& pt : points) polygon << QPoint(pt.x, pt.y);
  QPainter& p = Painter();
  if (!Scaled()) {
    p.drawPolygon(polygon);
    return;
  }
  p.save();
  p.translate(0.5, 0.5);
  p.setPen(ScaledPen(p.pen()));
  p.drawPolygon(polygon);
  p.restore();
}

void RasterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const QRect covered = CoveredPixels(x1, y1, x2, y2);
  if (covered.isEmpty()) return;
  QPainter& p = Painter();  // begins the session first, as for lines
  if (pen_.width > 1) {
    // A thick outline: its width in logical pixels, centred on the thin outline's pixels.
    QPen wide = ToQPen(pen_);
    wide.setCosmetic(false);
    wide.setWidth(pen_.width);
    p.save();
    p.setPen(wide);
    p.drawEllipse(QRectF(covered).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
    return;
  }
  if (!Scaled()) {
    p.drawEllipse(StrokeRect(covered));
    return;
  }
  std::optional<QRgb> fill;
  if (brush_.style == BrushStyle::Solid) fill = ToQColor(brush_.color).rgb();
  RasterEllipseScaled(image_, covered, ToQColor(pen_.color).rgb(), fill, image_.devicePixelRatio());
}

}  // namespace spiegel
