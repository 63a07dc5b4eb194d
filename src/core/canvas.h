// The drawing operations the picture needs from the platform, in integer pixels.
#pragma once

#include <array>
#include <span>

#include "color.h"

namespace spiegel {

enum class PenStyle { Solid, DashDot };

// The dash-dot pattern of auxiliary lines in pixels, from the line's first pixel: every form of
// the picture (raster, vector, the page's canvas and SVG) dashes by it.
inline constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
inline constexpr int kDashDotPeriod = kDashDot[0] + kDashDot[1] + kDashDot[2] + kDashDot[3];
// Whether the pixel `step` pixels along the line is drawn.
constexpr bool DashDotOn(long long step) {
  const long long phase = step % kDashDotPeriod;
  return phase < kDashDot[0] ||
         (phase >= kDashDot[0] + kDashDot[1] && phase < kDashDot[0] + kDashDot[1] + kDashDot[2]);
}
enum class BrushStyle { Solid, Clear };

struct Pen {
  Color color = 0;
  PenStyle style = PenStyle::Solid;
  int width = 1;  // in device-independent pixels
};

// "Dicke Linien": rays, auxiliary lines and marker outlines for a projector.
inline constexpr int kThickLineWidth = 3;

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
// and outlined with the pen. A wider pen lays its width across the line's centre pixels.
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

// Keeps the pen and draws nothing: for a run whose values matter and whose picture does not.
class NullCanvas : public Canvas {
 public:
  Pen pen() const override { return pen_; }
  void SetPen(Pen pen) override { pen_ = pen; }
  void SetBrush(Brush) override {}
  void FillRect(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void Polygon(std::span<const PixelPoint>) override {}
  void Ellipse(int, int, int, int) override {}

 private:
  Pen pen_;
};

}  // namespace spiegel
