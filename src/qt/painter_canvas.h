// The canvas on any QPainter, for vector output (SVG, PDF): the same operations as the raster
// canvas, drawn as shapes at pixel centres so they cover the same pixels at zoom 1 and stay
// sharp at any other.
#pragma once

#include <QPainter>
#include <QPointF>

#include "canvas.h"

namespace spiegel {

class PainterCanvas : public Canvas {
 public:
  explicit PainterCanvas(QPainter& painter);

  Pen pen() const override { return pen_; }
  void SetPen(Pen pen) override;
  void SetBrush(Brush brush) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const PixelPoint> points) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;

 private:
  QPainter& painter_;
  Pen pen_;
  Brush brush_;
  QPoint current_;
};

// A pen for vector output; auxiliary lines dash by kDashDot, as on screen.
QPen VectorPen(Pen pen);

}  // namespace spiegel
