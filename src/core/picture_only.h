// A construction run's output that draws everything and writes no log: for a picture that
// follows the pointer, where only the released state belongs in the log.
#pragma once

#include "construction_run.h"

namespace spiegel {

class PictureOnly : public ConstructionOutput {
 public:
  explicit PictureOnly(Drawing& drawing) : drawing_(drawing) {}
  void ClearPicture() override { drawing_.ClearPicture(); }
  void DrawMirrors(Point s, Point a, double angle) override { drawing_.DrawMirrors(s, a, angle); }
  void DrawMarker(std::int32_t x, std::int32_t y, Color color) override {
    drawing_.DrawMarker(x, y, color);
  }
  void DrawSegment(Point from, Point to, Color color, PenStyle style) override {
    drawing_.DrawSegment(from, to, color, style);
  }
  void DrawRay(Point q, Point r, Point v, Color color) override {
    drawing_.DrawRay(q, r, v, color);
  }
  void LogPoint(std::string_view, Point) override {}
  void LogValue(std::string_view, double) override {}

 private:
  Drawing& drawing_;
};

}  // namespace spiegel
