// The canvas on a QImage: aliased QPainter strokes with the pixel rules of the Canvas interface.
// Coordinates are logical pixels; an image with a device pixel ratio above 1 is drawn at its
// full resolution, strokes one logical pixel wide.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <memory>

#include "canvas.h"

namespace spiegel {

class RasterCanvas : public Canvas {
 public:
  // Pen and brush persist across painting sessions, like the window's canvas does.
  explicit RasterCanvas(QImage& image) : image_(image) {}
  ~RasterCanvas() override;

  // Ends the painting session so the image can be shown, copied or resized; the next
  // operation opens a new one.
  void Finish();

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
  QPainter& Painter();
  bool Scaled() const;

  QImage& image_;
  std::unique_ptr<QPainter> painter_;
  Pen pen_;
  Brush brush_;
  QPoint current_;
};

QColor ToQColor(Color color);

}  // namespace spiegel
