// A canvas that writes every operation as one text line, e.g. "pen #ff0000 solid".
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace spiegel {

class RecordingCanvas : public Canvas {
 public:
  // Lines are appended to `out`, which may be shared with other recorders.
  explicit RecordingCanvas(std::vector<std::string>& out) : out_(out) {}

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
  void Shape(const char* name, int x1, int y1, int x2, int y2);

  std::vector<std::string>& out_;
  Pen pen_;
};

// "#rrggbb", red first.
std::string ColorText(Color color);

}  // namespace spiegel
