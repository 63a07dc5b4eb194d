#include "step_picture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

namespace spiegel {

namespace {

// Draws every operation but the picture's clearing shifted by (dx, dy), in one colour if given,
// the dash-dotted lines only when `dashes` is set.
class ShiftedCanvas : public Canvas {
 public:
  ShiftedCanvas(Canvas& target, int dx, int dy, std::optional<Color> color, bool dashes)
      : t_(target), dx_(dx), dy_(dy), color_(color), dashes_(dashes) {}
  Pen pen() const override { return t_.pen(); }
  void SetPen(Pen p) override {
    if (color_) p.color = *color_;
    skip_ = !dashes_ && p.style == PenStyle::DashDot;
    t_.SetPen(p);
  }
  void SetBrush(Brush b) override {
    if (color_) b.color = *color_;
    t_.SetBrush(b);
  }
  void FillRect(int, int, int, int) override {}
  void MoveTo(int x, int y) override { t_.MoveTo(x + dx_, y + dy_); }
  void LineTo(int x, int y) override {
    if (skip_) {
      t_.MoveTo(x + dx_, y + dy_);
    } else {
      t_.LineTo(x + dx_, y + dy_);
    }
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    t_.Rectangle(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_);
  }
  void Polygon(std::span<const PixelPoint> points) override {
    std::vector<PixelPoint> moved(points.begin(), points.end());
    for (PixelPoint& p : moved) p.x += dx_, p.y += dy_;
    t_.Polygon(moved);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    t_.Ellipse(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_);
  }

 private:
  Canvas& t_;
  int dx_, dy_;
  std::optional<Color> color_;
  bool dashes_, skip_ = false;
};

// The step's drawing replayed at every offset within `radius` (and `extra` pixels further
// right and down, which makes a line that much thicker).
void Spread(const DrawingRecord& record, const ConstructionStep& step, Canvas& target, int radius,
            int extra, std::optional<Color> color) {
  for (int dy = -radius; dy <= radius + extra; ++dy) {
    for (int dx = -radius; dx <= radius + extra; ++dx) {
      const int cx = dx < 0 ? dx : dx > extra ? dx - extra : 0;
      const int cy = dy < 0 ? dy : dy > extra ? dy - extra : 0;
      if (cx * cx + cy * cy > radius * radius + 1) continue;  // a round spread
      // An auxiliary line glows but keeps its own width, so the leg itself stands out.
      ShiftedCanvas shifted(target, dx, dy, color, color.has_value() || (dx == 0 && dy == 0));
      record.Replay(shifted, step.opBegin, step.opEnd);
    }
  }
}

// The pen in force before operation `end`.
Pen PenBefore(const DrawingRecord& record, std::size_t end) {
  for (std::size_t i = std::min(end, record.ops().size()); i > 0;) {
    if (const auto* p = std::get_if<DrawingRecord::SetPenOp>(&record.ops()[--i])) return p->pen;
  }
  return {};
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double len2 = vx * vx + vy * vy;
  double t = len2 == 0 ? 0 : ((px - ax) * vx + (py - ay) * vy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// How far (x, y) is from what a step draws: inside a marker counts as on it; the auxiliary
// lines are left out, they run through everything near the virtual points.
double Distance(const DrawingRecord& record, const ConstructionStep& step, int x, int y) {
  double best = HUGE_VAL;
  PenStyle style = PenBefore(record, step.opBegin).style;
  PixelPoint at;
  for (std::size_t i = step.opBegin; i < step.opEnd && i < record.ops().size(); ++i) {
    const DrawingRecord::Op& op = record.ops()[i];
    if (const auto* p = std::get_if<DrawingRecord::SetPenOp>(&op)) {
      style = p->pen.style;
    } else if (const auto* m = std::get_if<DrawingRecord::MoveToOp>(&op)) {
      at = {m->x, m->y};
    } else if (const auto* l = std::get_if<DrawingRecord::LineToOp>(&op)) {
      if (style == PenStyle::Solid) {
        best = std::min(best, SegmentDistance(x, y, at.x, at.y, l->x, l->y));
      }
      at = {l->x, l->y};
    } else if (const auto* e = std::get_if<DrawingRecord::EllipseOp>(&op)) {
      const double cx = (e->x1 + e->x2) / 2.0, cy = (e->y1 + e->y2) / 2.0;
      const double radius = std::abs(e->x2 - e->x1) / 2.0;
      best = std::min(best, std::max(0.0, std::hypot(x - cx, y - cy) - radius));
    }
  }
  return best;
}

// Which way the light runs along a drawn leg: legs are constructed from the eye, the last leg
// and the direct path from the point.
std::optional<bool> LightAlongDrawing(ElementKind kind) {
  switch (kind) {
    case ElementKind::Leg:
      return false;
    case ElementKind::LastLeg:
    case ElementKind::DirectPath:
      return true;
    default:
      return std::nullopt;
  }
}

// A small filled arrowhead halfway along the step's solid line, pointing where the light goes.
void DrawLightArrow(const DrawingRecord& record, const ConstructionStep& step, Canvas& target) {
  const std::optional<bool> along = LightAlongDrawing(step.element.kind);
  if (!along) return;
  Pen pen = PenBefore(record, step.opBegin);
  PixelPoint at, from, to;
  bool found = false;
  for (std::size_t i = step.opBegin; i < step.opEnd && i < record.ops().size() && !found; ++i) {
    const DrawingRecord::Op& op = record.ops()[i];
    if (const auto* p = std::get_if<DrawingRecord::SetPenOp>(&op)) {
      pen = p->pen;
    } else if (const auto* m = std::get_if<DrawingRecord::MoveToOp>(&op)) {
      at = {m->x, m->y};
    } else if (const auto* l = std::get_if<DrawingRecord::LineToOp>(&op)) {
      if (pen.style == PenStyle::Solid) from = at, to = {l->x, l->y}, found = true;
      at = {l->x, l->y};
    }
  }
  if (!found) return;
  if (!*along) std::swap(from, to);
  const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  const double size = 5 + 2 * pen.width;  // half the arrowhead's length
  if (length < 4 * size) return;          // no room beside the markers
  const double ux = dx / length, uy = dy / length;
  const double mx = (from.x + to.x) / 2.0, my = (from.y + to.y) / 2.0;
  const auto pixel = [](double x, double y) {
    return PixelPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  };
  const PixelPoint head[3] = {
      pixel(mx + size * ux, my + size * uy),
      pixel(mx - size * ux - 0.8 * size * uy, my - size * uy + 0.8 * size * ux),
      pixel(mx - size * ux + 0.8 * size * uy, my - size * uy - 0.8 * size * ux)};
  target.SetPen({pen.color, PenStyle::Solid, 1});
  target.SetBrush({pen.color, BrushStyle::Solid});
  target.Polygon(head);
}

bool Pickable(ElementKind kind) {
  return kind == ElementKind::VirtualPoint || kind == ElementKind::Leg ||
         kind == ElementKind::LastLeg || kind == ElementKind::DirectPath;
}

}  // namespace

void DrawEmphasis(const DrawingRecord& record, const ConstructionStep& step, Canvas& target) {
  Spread(record, step, target, 3, 1, kGlow);
  Spread(record, step, target, 0, 1, std::nullopt);
  DrawLightArrow(record, step, target);
}

void DrawStepPicture(const DrawingRecord& record, std::span<const ConstructionStep> steps,
                     std::size_t count, Canvas& target, bool emphasised) {
  count = std::min(count, steps.size());
  if (count == 0) return;
  std::size_t end = 0;  // a step that draws nothing (a missed mirror) ends where the last one did
  for (std::size_t i = 0; i < count; ++i) end = std::max(end, steps[i].opEnd);
  record.Replay(target, 0, end);
  if (emphasised) DrawEmphasis(record, steps[count - 1], target);
}

std::size_t StepAt(const DrawingRecord& record, std::span<const ConstructionStep> steps,
                   std::size_t count, int x, int y) {
  constexpr double kReach = 4;  // pixels around a line or a marker
  std::size_t found = 0;
  double nearest = kReach;
  for (std::size_t i = 0; i < std::min(count, steps.size()); ++i) {
    if (!Pickable(steps[i].element.kind)) continue;
    const double d = Distance(record, steps[i], x, y);
    if (d <= nearest) {  // the later of equally near ones: it is drawn on top
      nearest = d;
      found = i + 1;
    }
  }
  return found;
}

}  // namespace spiegel
