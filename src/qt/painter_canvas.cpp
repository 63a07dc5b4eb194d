#include "painter_canvas.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "raster_canvas.h"

namespace spiegel {

namespace {

QPointF Centre(int x, int y) {
  return {x + 0.5, y + 0.5};
}

// The pixels from the first corner up to, not including, the second.
QRectF Covered(int x1, int y1, int x2, int y2) {
  return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                QPointF(std::max(x1, x2), std::max(y1, y2)));
}

// The dash-dot pattern, each length times `factor` (Qt counts dashes in pen widths).
QList<qreal> DashPattern(double factor) {
  QList<qreal> pattern;
  for (const int length : kDashDot) pattern << length * factor;
  return pattern;
}

// A 1-pixel outline through the centres of the covered area's border pixels.
QRectF Outline(const QRectF& covered) {
  return covered.adjusted(0.5, 0.5, -0.5, -0.5);
}

}  // namespace

QPen VectorPen(Pen pen) {
  QPen qpen(ToQColor(pen.color));
  qpen.setWidthF(pen.width);
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  if (pen.style == PenStyle::DashDot) qpen.setDashPattern(DashPattern(1.0 / pen.width));
  return qpen;
}

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {
  painter_.setPen(VectorPen(pen_));
  painter_.setBrush(QBrush(ToQColor(brush_.color)));
}

void PainterCanvas::SetPen(Pen pen) {
  pen_ = pen;
  painter_.setPen(VectorPen(pen));
}

void PainterCanvas::SetBrush(Brush brush) {
  brush_ = brush;
  painter_.setBrush(brush.style == BrushStyle::Solid ? QBrush(ToQColor(brush.color))
                                                     : QBrush(Qt::NoBrush));
}

void PainterCanvas::FillRect(int x1, int y1, int x2, int y2) {
  const QRectF covered = Covered(x1, y1, x2, y2);
  if (brush_.style == BrushStyle::Solid && !covered.isEmpty()) {
    painter_.fillRect(covered, ToQColor(brush_.color));
  }
}

void PainterCanvas::MoveTo(int x, int y) {
  current_ = QPoint(x, y);
}

// The screen draws a line pixel by pixel along its major axis, from the first pixel up to, not
// including, the last; its dashes count those steps. Drawn from half a step before the first
// centre to half a step before the last, with the dashes stretched to the steps' length, the
// vector line covers the same pixels with the same dashes.
void PainterCanvas::LineTo(int x, int y) {
  const QPoint from = current_;
  current_ = QPoint(x, y);
  if (from == current_) return;
  const QPointF d = QPointF(current_ - from);
  const double steps = std::max(std::abs(d.x()), std::abs(d.y()));
  const QPointF half = d / (2 * steps);
  if (pen_.style == PenStyle::DashDot) {
    QPen stretched = VectorPen(pen_);
    const double stretch = std::hypot(d.x(), d.y()) / steps / pen_.width;
    stretched.setDashPattern(DashPattern(stretch));
    painter_.setPen(stretched);
  }
  painter_.drawLine(Centre(from.x(), from.y()) - half, Centre(x, y) - half);
  if (pen_.style == PenStyle::DashDot) painter_.setPen(VectorPen(pen_));
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const QRectF covered = Covered(x1, y1, x2, y2);
  if (!covered.isEmpty()) painter_.drawRect(Outline(covered));
}

void PainterCanvas::Polygon(std::span<const PixelPoint> points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const PixelPoint& p : points) polygon << Centre(p.x, p.y);
  painter_.drawPolygon(polygon);
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const QRectF covered = Covered(x1, y1, x2, y2);
  if (!covered.isEmpty()) painter_.drawEllipse(Outline(covered));
}

}  // namespace spiegel
