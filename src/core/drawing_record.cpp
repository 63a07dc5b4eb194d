/*
 * Keeps canvas calls as a list of operations and replays all or a range of them onto another
 * canvas. The current pen and brush are tracked beside the list, and the start pair holds those in
 * force before its first operation, so a replay can set up the state a range needs. A solid fill
 * over the whole area empties the list first, so redraws that begin with one do not pile up.
 */
#include "drawing_record.h"

#include <algorithm>

namespace spiegel {

void DrawingRecord::SetArea(int width, int height) {
  width_ = width;
  height_ = height;
}

void DrawingRecord::Clear() {
  ops_.clear();
  // The dropped operations may have set the current pen and brush, so these become the state the
  // list starts from.
  startPen_ = pen_;
  startBrush_ = brush_;
}

void DrawingRecord::SetPen(Pen pen) {
  pen_ = pen;
  ops_.push_back(SetPenOp{pen});
}

void DrawingRecord::SetBrush(Brush brush) {
  brush_ = brush;
  ops_.push_back(SetBrushOp{brush});
}

void DrawingRecord::FillRect(int x1, int y1, int x2, int y2) {
  const bool coversAll = brush_.style == BrushStyle::Solid && std::min(x1, x2) <= 0 &&
                         std::min(y1, y2) <= 0 && std::max(x1, x2) >= width_ &&
                         std::max(y1, y2) >= height_;
  // Clearing first makes the fill operation 0; its brush survives as the start brush.
  if (coversAll) Clear();
  ops_.push_back(FillRectOp{x1, y1, x2, y2});
}

void DrawingRecord::MoveTo(int x, int y) {
  ops_.push_back(MoveToOp{x, y});
}

void DrawingRecord::LineTo(int x, int y) {
  ops_.push_back(LineToOp{x, y});
}

void DrawingRecord::Rectangle(int x1, int y1, int x2, int y2) {
  ops_.push_back(RectangleOp{x1, y1, x2, y2});
}

void DrawingRecord::Polygon(std::span<const PixelPoint> points) {
  // Built in place: moving a temporary vector into the variant trips a false
  // "maybe uninitialized" warning of GCC 12 under the sanitizers.
  auto& op = std::get<PolygonOp>(ops_.emplace_back(std::in_place_type<PolygonOp>));
  op.points.assign(points.begin(), points.end());
}

void DrawingRecord::Ellipse(int x1, int y1, int x2, int y2) {
  ops_.push_back(EllipseOp{x1, y1, x2, y2});
}

void DrawingRecord::Replay(Canvas& target) const {
  Replay(target, 0, ops_.size());
}

void DrawingRecord::Replay(Canvas& target, std::size_t begin, std::size_t end) const {
  // An outlying or reversed range becomes empty; pen and brush are still set.
  end = std::min(end, ops_.size());
  begin = std::min(begin, end);
  Pen pen = startPen_;
  Brush brush = startBrush_;
  bool penFound = false, brushFound = false;
  // Walks back from begin to the nearest pen and brush. With SetPen, SetBrush, MoveTo, LineTo and
  // begin 3 it takes operation 1, then 0. The drawing position is not looked up, so a range needs
  // its own MoveTo before a LineTo.
  for (std::size_t i = begin; i-- > 0 && !(penFound && brushFound);) {
    if (const auto* p = std::get_if<SetPenOp>(&ops_[i]); p && !penFound) {
      pen = p->pen;
      penFound = true;
    } else if (const auto* b = std::get_if<SetBrushOp>(&ops_[i]); b && !brushFound) {
      brush = b->brush;
      brushFound = true;
    }
  }
  target.SetPen(pen);
  target.SetBrush(brush);
  struct Visitor {
    Canvas& c;
    void operator()(const SetPenOp& op) { c.SetPen(op.pen); }
    void operator()(const SetBrushOp& op) { c.SetBrush(op.brush); }
    void operator()(const FillRectOp& op) { c.FillRect(op.x1, op.y1, op.x2, op.y2); }
    void operator()(const MoveToOp& op) { c.MoveTo(op.x, op.y); }
    void operator()(const LineToOp& op) { c.LineTo(op.x, op.y); }
    void operator()(const RectangleOp& op) { c.Rectangle(op.x1, op.y1, op.x2, op.y2); }
    void operator()(const PolygonOp& op) { c.Polygon(op.points); }
    void operator()(const EllipseOp& op) { c.Ellipse(op.x1, op.y1, op.x2, op.y2); }
  };
  for (std::size_t i = begin; i < end; ++i) std::visit(Visitor{target}, ops_[i]);
}

}  // namespace spiegel
