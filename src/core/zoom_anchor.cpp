#include "zoom_anchor.h"

#include <stdexcept>

#include "checked_math.h"

namespace spiegel {

namespace {

bool SameView(const ViewTransform& a, const ViewTransform& b) {
  return a.scale == b.scale && a.x0 == b.x0 && a.y0 == b.y0 && a.width == b.width &&
         a.height == b.height;
}

// The exact inverse of the view at a pixel, not rounded to whole world units.
Point WorldAt(const ViewTransform& view, double px, double py) {
  const auto world = [&](double p, std::int32_t pan, int size) {
    const int c = size / 2;
    return ToDouble(Divide(Extended(p) - c, view.scale) + (std::int64_t{c} - pan));
  };
  return {world(px, view.x0, view.width), world(py, view.y0, view.height)};
}

}  // namespace

void ZoomAnchor::Step(ViewTransform& view, NavStep step, double px, double py) {
  if (step != NavStep::ZoomIn && step != NavStep::ZoomOut) {
    throw std::invalid_argument("ZoomAnchor: a zoom step");
  }
  if (!kept_ || kept_->px != px || kept_->py != py || !SameView(kept_->after, view)) {
    kept_ = Kept{px, py, WorldAt(view, px, py), view};
  }
  ViewTransform zoomed = view;
  ApplyNavStep(zoomed, step);
  // The pan that puts the kept world point back under the pixel.
  const auto pan = [&](double p, double world, int size) {
    const int c = size / 2;
    return RoundToInt32(Divide(Extended(p) - c, zoomed.scale) + (c - Extended(world)));
  };
  zoomed.x0 = pan(px, kept_->world.x, view.width);
  zoomed.y0 = pan(py, kept_->world.y, view.height);
  view = zoomed;
  kept_->after = view;
}

}  // namespace spiegel
