#include "raster_canvas.h"

#include <QPolygon>
#include <algorithm>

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
  RasterLine(image_, current_.x(), current_.y(), x, y, ToQColor(pen_.color).rgb(),
             pen_.style == PenStyle::DashDot);
  current_ = QPoint(x, y);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const QRect covered = CoveredPixels(x1, y1, x2, y2);
  if (covered.isEmpty()) return;
  QPainter& p = Painter();
  if (brush_.style == BrushStyle::Solid) p.fillRect(covered, ToQColor(brush_.color));
  p.save();
  p.setBrush(Qt::NoBrush);
  p.drawRect(StrokeRect(covered));
  p.restore();
}

void RasterCanvas::Polygon(std::span<const PixelPoint> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const PixelPoint& pt : points) polygon << QPoint(pt.x, pt.y);
  Painter().drawPolygon(polygon);
}

void RasterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const QRect covered = CoveredPixels(x1, y1, x2, y2);
  if (covered.isEmpty()) return;
  Painter().drawEllipse(StrokeRect(covered));
}

}  // namespace spiegel
