/*
 * Paints 16 by 16 pixel icons with QPainter on transparent pixmaps. The two public functions each
 * set up a pixmap and an antialiasing painter, let one helper draw, end the painter and wrap the
 * result in a QIcon. The helpers work in pixmap coordinates and leave pen, brush and transform
 * changed, so each picture needs a fresh painter.
 */
#include "nav_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace spiegel {

namespace {

constexpr int kSize = 16;

void Arrow(QPainter& p, qreal angleDegrees) {
  // The origin moves to the centre before the rotation, so the arrow turns about the middle of the
  // icon. At 90 degrees the tip (0, -6) becomes (6, 0), which is (14, 8) on the pixmap.
  p.translate(kSize / 2.0, kSize / 2.0);
  p.rotate(angleDegrees);  // 0: pointing up
  QPainterPath path;
  path.moveTo(0, -6);
  path.lineTo(6, 0);
  path.lineTo(2.5, 0);
  path.lineTo(2.5, 6);
  path.lineTo(-2.5, 6);
  path.lineTo(-2.5, 0);
  path.lineTo(-6, 0);
  path.closeSubpath();
  p.setPen(QPen(QColor(0, 0, 96), 1));
  p.setBrush(QColor(40, 80, 200));
  p.drawPath(path);
}

// A magnifying glass with a plus or minus, and a digit 1 beside it.
void Magnifier(QPainter& p, bool plus) {
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(QColor(220, 235, 255));
  p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
  p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8.5, 8.5), QPointF(12, 12));
  p.setPen(QPen(Qt::black, 1.2));
  p.drawLine(QPointF(2.8, 5), QPointF(7.2, 5));
  if (plus) p.drawLine(QPointF(5, 2.8), QPointF(5, 7.2));
  // the digit 1
  p.drawLine(QPointF(14, 9), QPointF(14, 15));
  p.drawLine(QPointF(14, 9), QPointF(12.5, 10.5));
}

// Four corners around a small wedge of two mirrors: the figure brought into the frame.
void FitFrame(QPainter& p) {
  p.setPen(QPen(QColor(0, 0, 96), 1.4));
  for (const QPointF corner :
       {QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}) {
    // Both arms point inward: at corner (14.5, 1.5), dx is -4 and dy is 4, giving lines to (10.5,
    // 1.5) and (14.5, 5.5).
    const qreal dx = corner.x() < kSize / 2 ? 4 : -4, dy = corner.y() < kSize / 2 ? 4 : -4;
    p.drawLine(corner, corner + QPointF(dx, 0));
    p.drawLine(corner, corner + QPointF(0, dy));
  }
  p.setPen(QPen(QColor(40, 80, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 11), QPointF(11.5, 11));
  p.drawLine(QPointF(5, 11), QPointF(10, 5));
}

}  // namespace

QIcon FitGlyph() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  FitFrame(p);
  p.end();
  return QIcon(pixmap);
}

QIcon NavGlyph(NavStep step) {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap has undefined content, so it must be cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (step) {
    case NavStep::Up:
      Arrow(p, 0);
      break;
    case NavStep::Right:
      Arrow(p, 90);
      break;
    case NavStep::Down:
      Arrow(p, 180);
      break;
    case NavStep::Left:
      Arrow(p, 270);
      break;
    case NavStep::ZoomIn:
      Magnifier(p, true);
      break;
    case NavStep::ZoomOut:
      Magnifier(p, false);
      break;
  }
  p.end();
  return QIcon(pixmap);
}

}  // namespace spiegel
