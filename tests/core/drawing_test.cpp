/*
 * Draws mirrors, markers, segments and rays through a Drawing and compares the operations that
 * reach the canvas with literal text. Each test starts from the default scene and a view of scale
 * 1 without pan. The canvas appends its lines to `ops`, so the order of operations counts as much
 * as their values, and a test that looks at a later call alone empties `ops` first. Changes to
 * `view` show in the next drawing call.
 */
#include "drawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "navigation.h"
#include "recording_canvas.h"
#include "scene_options.h"

namespace spiegel {
namespace {

using testing::ElementsAre;

class DrawingTest : public testing::Test {
 protected:
  // Members are built in this order and must stay in it: the canvas needs `ops`, and the drawing
  // needs canvas, view and scene.
  Scene scene = DefaultScene();
  ViewTransform view{1, 0, 0, 515, 391};
  std::vector<std::string> ops;
  RecordingCanvas canvas{ops};
  Drawing drawing{canvas, view, scene};
};

TEST_F(DrawingTest, MirrorBodies) {
  const struct {
    double angle;
    const char* polygon;
  } cases[] = {
      {30, "polygon 200 200 460 50 457 46 198 196"},
      {0, "polygon 200 200 500 200 500 195 200 195"},
  };
  // At 30 degrees the mirror of length 300 ends at x = 200 + 300 cos 30° = 459.8 and y = 200 − 300
  // sin 30° = 50, drawn as 460 50. The body's other long side lies 5 units away at right angles,
  // from 457 46 to 198 196.
  for (const auto& c : cases) {
    ops.clear();
    drawing.DrawMirrors(scene.Scheitel, scene.A, c.angle);
    EXPECT_THAT(ops, ElementsAre("pen #c0c0c0 solid", "brush #c0c0c0 solid",
                                 "rectangle 200 200 500 205", c.polygon, "pen #000000 solid"))
        << c.angle;
  }
}

TEST_F(DrawingTest, ClearPictureFillsThePictureArea) {
  drawing.ClearPicture();
  EXPECT_THAT(ops, ElementsAre("brush #ffffff solid", "fillrect 0 0 515 391"));
}

TEST_F(DrawingTest, MarkerRestoresThePenColourAndLeavesTheBrushClear) {
  // Red is the lowest byte of a colour, so 0x123456 reads #563412 in the text. This is the pen the
  // marker has to put back.
  drawing.DrawSegment({0, 0}, {10, 10}, 0x123456, PenStyle::Solid);
  ops.clear();
  drawing.DrawMarker(400, 150, kRed);
  EXPECT_THAT(ops, ElementsAre("brush none", "pen #ff0000 solid", "ellipse 395 145 405 155",
                               "moveto 395 145", "lineto 405 155", "moveto 395 155",
                               "lineto 405 145", "pen #563412 solid"));
}

TEST_F(DrawingTest, MarkerGrowsWithTheZoom) {
  std::vector<int> widths;
  for (int steps = 0; steps <= 4; steps += 4) {
    for (int i = 0; i < steps; ++i) ApplyNavStep(view, NavStep::ZoomIn);
    for (int x : {400, 300, 301, 123}) {
      ops.clear();
      drawing.DrawMarker(x, 150, kRed);
      int x1, y1, x2, y2;
      // The ellipse is the third operation, after brush and pen. A failed scan ends the test
      // before the unset numbers are used.
      ASSERT_EQ(std::sscanf(ops[2].c_str(), "ellipse %d %d %d %d", &x1, &y1, &x2, &y2), 4);
      widths.push_back(x2 - x1);
    }
  }
  EXPECT_THAT(std::vector<int>(widths.begin(), widths.begin() + 4), testing::Each(10));
  // Four steps double the width of 10; rounding the edges to whole pixels can make it 21.
  EXPECT_THAT(std::vector<int>(widths.begin() + 4, widths.end()),
              testing::Each(testing::AnyOf(20, 21)));
}

TEST_F(DrawingTest, RayDrawsItsAuxiliaryLineOnlyWhenAsked) {
  // The half pixel in 328.5 goes to the even neighbour 328 in both lines, so they meet in one
  // pixel.
  drawing.DrawRay({400, 150}, {328.5, 200}, {300, 220}, 0x800000);
  EXPECT_THAT(ops, ElementsAre("pen #000080 dashdot", "moveto 300 220", "lineto 328 200",
                               "pen #000080 solid", "moveto 400 150", "lineto 328 200"));
  ops.clear();
  drawing.SetAuxiliaryLines(false);
  drawing.DrawRay({400, 150}, {328.5, 200}, {300, 220}, 0x800000);
  EXPECT_THAT(ops, ElementsAre("pen #000080 solid", "moveto 400 150", "lineto 328 200"));
}

// Thick lines widen the rays, the auxiliary lines and the markers and leave the mirrors alone.
TEST_F(DrawingTest, ThickLinesWidenRaysAuxiliaryLinesAndMarkers) {
  drawing.SetThickLines(true);
  drawing.DrawMirrors(scene.Scheitel, scene.A, 30);
  drawing.DrawRay({400, 150}, {328.5, 200}, {300, 220}, 0x800000);
  drawing.DrawMarker(400, 150, kRed);
  // The marker reaches 8 pixels from its centre instead of 5, and the pen it restores keeps the
  // width of 3.
  EXPECT_THAT(ops, ElementsAre("pen #c0c0c0 solid", "brush #c0c0c0 solid",
                               "rectangle 200 200 500 205", "polygon 200 200 460 50 457 46 198 196",
                               "pen #000000 solid", "pen #000080 dashdot 3", "moveto 300 220",
                               "lineto 328 200", "pen #000080 solid 3", "moveto 400 150",
                               "lineto 328 200", "brush none", "pen #ff0000 solid 3",
                               "ellipse 392 142 408 158", "moveto 392 142", "lineto 408 158",
                               "moveto 392 158", "lineto 408 142", "pen #000080 solid 3"));
}

TEST_F(DrawingTest, PanMovesEveryStroke) {
  view.x0 = 100;
  drawing.DrawSegment({300, 180}, {400, 150}, 0, PenStyle::Solid);
  EXPECT_THAT(ops, ElementsAre("pen #000000 solid", "moveto 400 180", "lineto 500 150"));
}

}  // namespace
}  // namespace spiegel
