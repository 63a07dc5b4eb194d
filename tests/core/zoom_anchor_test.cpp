#include "zoom_anchor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "errors.h"

namespace spiegel {
namespace {

// Where world point (wx, wy) lies in the picture, unrounded.
double ScreenX(const ViewTransform& v, double wx) {
  return v.scale * (wx + v.x0 - v.width / 2) + v.width / 2;
}
double ScreenY(const ViewTransform& v, double wy) {
  return v.scale * (wy + v.y0 - v.height / 2) + v.height / 2;
}

// Over many steps at one place the first world point stays within half a world unit of the
// pixel: the pan's rounding does not add up.
TEST(ZoomAnchor, TheWorldPointUnderThePixelStaysThereStepAfterStep) {
  const struct {
    ViewTransform start;
    double px, py;
    std::vector<NavStep> steps;
  } cases[] = {
      {{1, 0, 0, 515, 391}, 400, 150, std::vector<NavStep>(12, NavStep::ZoomIn)},
      {{1, 0, 0, 515, 391}, 3, 388, std::vector<NavStep>(12, NavStep::ZoomOut)},
      {{0.7, -33, 12, 1100, 700},
       917,
       41,
       {NavStep::ZoomIn, NavStep::ZoomIn, NavStep::ZoomOut, NavStep::ZoomIn, NavStep::ZoomOut,
        NavStep::ZoomOut, NavStep::ZoomOut, NavStep::ZoomIn}},
      {{3.1, 250, -90, 390, 500}, 195.5, 250.25, std::vector<NavStep>(8, NavStep::ZoomIn)},
  };
  for (const auto& c : cases) {
    ViewTransform view = c.start;
    const double wx = (c.px - view.width / 2) / view.scale + view.width / 2 - view.x0;
    const double wy = (c.py - view.height / 2) / view.scale + view.height / 2 - view.y0;
    ZoomAnchor anchor;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const double before = view.scale;
      anchor.Step(view, c.steps[i], c.px, c.py);
      EXPECT_NE(view.scale, before);
      EXPECT_LE(std::abs(ScreenX(view, wx) - c.px), view.scale / 2 + 1e-9) << i;
      EXPECT_LE(std::abs(ScreenY(view, wy) - c.py), view.scale / 2 + 1e-9) << i;
    }
  }
}

// A pan between two steps, or another pixel, anchors the point found there then.
TEST(ZoomAnchor, AnotherViewOrPixelStartsAnew) {
  ViewTransform view{1, 0, 0, 515, 391};
  ZoomAnchor anchor;
  anchor.Step(view, NavStep::ZoomIn, 400, 150);
  ApplyNavStep(view, NavStep::Right);  // the pan button moves the figure under the pointer
  const double wx = (400 - 257) / view.scale + 257 - view.x0;
  anchor.Step(view, NavStep::ZoomIn, 400, 150);
  EXPECT_LE(std::abs(ScreenX(view, wx) - 400), view.scale / 2 + 1e-9);
  const double wy = (20 - 195) / view.scale + 195 - view.y0;
  anchor.Step(view, NavStep::ZoomOut, 100, 20);
  EXPECT_LE(std::abs(ScreenY(view, wy) - 20), view.scale / 2 + 1e-9);
}

TEST(ZoomAnchor, AStepBeyondTheRangeChangesNothing) {
  ViewTransform view{1e-6, 2147483000, 0, 515, 391};
  const ViewTransform before = view;
  ZoomAnchor anchor;
  EXPECT_THROW(anchor.Step(view, NavStep::ZoomOut, 515, 0), ArithmeticError);
  EXPECT_EQ(view.scale, before.scale);
  EXPECT_EQ(view.x0, before.x0);
  EXPECT_THROW(anchor.Step(view, NavStep::Left, 0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace spiegel
