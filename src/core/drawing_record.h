// The picture's drawing operations kept as values, so the same drawing can be replayed onto
// another canvas (a vector file, the clipboard) without running the construction again.
#pragma once

#include <variant>
#include <vector>

#include "canvas.h"

namespace spiegel {

class DrawingRecord : public Canvas {
 public:
  struct SetPenOp {
    Pen pen;
  };
  struct SetBrushOp {
    Brush brush;
  };
  struct FillRectOp {
    int x1, y1, x2, y2;
  };
  struct MoveToOp {
    int x, y;
  };
  struct LineToOp {
    int x, y;
  };
  struct RectangleOp {
    int x1, y1, x2, y2;
  };
  struct PolygonOp {
    std::vector<PixelPoint> points;
  };
  struct EllipseOp {
    int x1, y1, x2, y2;
  };
  using Op = std::variant<SetPenOp, SetBrushOp, FillRectOp, MoveToOp, LineToOp, RectangleOp,
                          PolygonOp, EllipseOp>;

  // The picture's size: a solid fill covering all of it hides everything drawn before, so the
  // record forgets that and stays as long as one drawing.
  void SetArea(int width, int height);

  // Draws everything recorded onto `target`, starting from the pen and brush that were in force
  // when the first kept operation was recorded.
  void Replay(Canvas& target) const;
  // Draws operations [begin, end) onto `target`, starting from the pen and brush in force
  // before `begin`: a prefix of the record draws exactly what the same part of the drawing did.
  void Replay(Canvas& target, std::size_t begin, std::size_t end) const;

  const std::vector<Op>& ops() const { return ops_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Clear();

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
  int width_ = 0, height_ = 0;
  Pen pen_, startPen_;
  Brush brush_, startBrush_;
  std::vector<Op> ops_;
};

// Sends every operation to two canvases; the pen is read from the first.
class TeeCanvas : public Canvas {
 public:
  TeeCanvas(Canvas& a, Canvas& b) : a_(a), b_(b) {}
  Pen pen() const override { return a_.pen(); }
  void SetPen(Pen p) override { a_.SetPen(p), b_.SetPen(p); }
  void SetBrush(Brush b) override { a_.SetBrush(b), b_.SetBrush(b); }
  void FillRect(int x1, int y1, int x2, int y2) override {
    a_.FillRect(x1, y1, x2, y2), b_.FillRect(x1, y1, x2, y2);
  }
  void MoveTo(int x, int y) override { a_.MoveTo(x, y), b_.MoveTo(x, y); }
  void LineTo(int x, int y) override { a_.LineTo(x, y), b_.LineTo(x, y); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    a_.Rectangle(x1, y1, x2, y2), b_.Rectangle(x1, y1, x2, y2);
  }
  void Polygon(std::span<const PixelPoint> pts) override { a_.Polygon(pts), b_.Polygon(pts); }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    a_.Ellipse(x1, y1, x2, y2), b_.Ellipse(x1, y1, x2, y2);
  }

 private:
  Canvas& a_;
  Canvas& b_;
};

}  // namespace spiegel
