// The drawing operations the picture needs from the platform, in integer pixels.
#pragma once

#include <span>

#include "color.h"

namespace spiegel {

enum class PenStyle { Solid, DashDot };
enum class BrushStyle { Solid, Clear };

struct Pen {
  Color color = 0;
  PenStyle style = PenStyle::Solid;
};

struct Brush {
  Color color = kWhite;
  BrushStyle style = BrushStyle::Solid;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
};

// Lines leave out their last pixel. Rectangles and ellipses are given by two corners and cover
// the pixels from the first up to, not including, the second; shapes are filled with the brush
// and outlined with the pen (width 1).
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual Pen pen() const = 0;
  virtual void SetPen(Pen pen) = 0;
  virtual void SetBrush(Brush brush) = 0;

  // Fills with the brush, without an outline.
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Polygon(std::span<const PixelPoint> points) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
};

}  // namespace spiegel
