/*
 * Checks RasterCanvas pixel by pixel on a white image of 515 by 391. Each test draws on the canvas
 * and then reads colours through At, which finishes the painting before it touches the image. The
 * expected pixels follow one rule: a line leaves out its end point, and a shape leaves out its
 * right column and bottom row. Pen and brush outlive Finish, so a test can read, draw on and read
 * again.
 */
#include "raster_canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include "drawing.h"
#include "scene_options.h"

namespace spiegel {
namespace {

class RasterCanvasTest : public testing::Test {
 protected:
  RasterCanvasTest() : image(515, 391, QImage::Format_RGB32) { image.fill(Qt::white); }
  // Finish has to come first, so that the drawing is complete in the image when its pixel is read.
  // The colour is converted with FromRgb to compare with the named ones.
  Color At(int x, int y) {
    canvas.Finish();
    const QRgb p = image.pixel(x, y);
    return FromRgb(qRed(p), qGreen(p), qBlue(p));
  }
  QImage image;
  // Built on the image, so it must stay declared after it: members are constructed in the order of
  // their declaration.
  RasterCanvas canvas{image};
};

TEST_F(RasterCanvasTest, DefaultFirstMirrorCoversExactlyItsPixels) {
  Scene scene = DefaultScene();
  ViewTransform view{1, 0, 0, 515, 391};
  Drawing drawing(canvas, view, scene);
  drawing.ClearPicture();
  // The first mirror's corners 200 and 500 should give columns 200 to 499. The second mirror rises
  // above row 200, so the scan starts there to keep it out.
  drawing.DrawMirrors(scene.Scheitel, scene.A, scene.Winkel);
  int silverRows = 0;
  for (int y = 200; y < 391; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < 515; ++x) {
      if (At(x, y) == kSilver) {
        if (first < 0) first = x;
        last = x;
      }
    }
    // Rows without silver are skipped; the count at the end shows whether too few or too many had
    // it.
    if (first < 0) continue;
    ++silverRows;
    EXPECT_EQ(first, 200) << "row " << y;
    EXPECT_EQ(last, 499) << "row " << y;
  }
  EXPECT_EQ(silverRows, 5);  // rows 200 to 204
}

TEST_F(RasterCanvasTest, LineLeavesOutItsLastPixel) {
  const struct {
    int x1, y1, x2, y2;
    int lastX, lastY;  // last pixel drawn
  } cases[] = {{10, 10, 20, 10, 19, 10}, {10, 10, 10, 20, 10, 19}, {30, 30, 20, 20, 21, 21}};
  for (const auto& c : cases) {
    canvas.SetPen({kRed, PenStyle::Solid});
    canvas.MoveTo(c.x1, c.y1);
    canvas.LineTo(c.x2, c.y2);
    EXPECT_EQ(At(c.x1, c.y1), kRed);
    EXPECT_EQ(At(c.lastX, c.lastY), kRed);
    EXPECT_EQ(At(c.x2, c.y2), kWhite);
    // The first two cases start at the same pixel, so without a white image the second could pass
    // on the first one's ink.
    image.fill(Qt::white);
  }
  canvas.MoveTo(5, 5);
  canvas.LineTo(5, 5);  // no length, no pixel
  EXPECT_EQ(At(5, 5), kWhite);
}

TEST_F(RasterCanvasTest, HugeLinesAreClippedToThePicture) {
  canvas.SetPen({kRed, PenStyle::Solid});
  canvas.MoveTo(-2000000000, 50);
  // The width of 4000000000 does not fit an int. Across the picture the line hardly leaves its
  // middle height, row 51.
  canvas.LineTo(2000000000, 52);
  for (int x : {0, 257, 514}) EXPECT_EQ(At(x, 51), kRed) << x;
  canvas.MoveTo(100, 2147483647);
  canvas.LineTo(100, -2147483647);
  EXPECT_EQ(At(100, 0), kRed);
  EXPECT_EQ(At(100, 390), kRed);
  // A thick line from one end of the range to the other: three rows, nothing wraps.
  canvas.SetPen({kBlue, PenStyle::Solid, kThickLineWidth});
  // The smallest int is written as a difference because 2147483648 itself is no int literal.
  canvas.MoveTo(-2147483647 - 1, 200);
  canvas.LineTo(2147483647, 200);
  for (int y : {199, 200, 201}) EXPECT_EQ(At(257, y), kBlue) << y;
  EXPECT_EQ(At(257, 202), kWhite);
}

TEST_F(RasterCanvasTest, DashDotLineIsDashed) {
  canvas.SetPen({kBlue, PenStyle::DashDot});
  canvas.MoveTo(0, 50);
  canvas.LineTo(200, 50);
  int blue = 0, white = 0;
  for (int x = 0; x < 200; ++x) (At(x, 50) == kBlue ? blue : white)++;
  // The bounds are loose: they ask for both dashes and gaps, not for a certain rhythm.
  EXPECT_GT(blue, 50);
  EXPECT_GT(white, 30);
}

TEST_F(RasterCanvasTest, ShapesAreFilledAndOutlinedWithinTheirCorners) {
  canvas.SetPen({kRed, PenStyle::Solid});
  canvas.SetBrush({kBlue, BrushStyle::Solid});
  canvas.Rectangle(10, 10, 20, 15);
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(19, 14), kRed);
  EXPECT_EQ(At(15, 12), kBlue);
  EXPECT_EQ(At(20, 12), kWhite);
  EXPECT_EQ(At(15, 15), kWhite);

  canvas.SetBrush({kBlue, BrushStyle::Clear});
  // The red pen set above still draws the outline, in columns and rows 100 to 109.
  canvas.Ellipse(100, 100, 110, 110);
  EXPECT_EQ(At(105, 105), kWhite);  // no fill
  EXPECT_EQ(At(100, 105), kRed);
  EXPECT_EQ(At(110, 105), kWhite);
  EXPECT_EQ(At(105, 110), kWhite);
}

TEST_F(RasterCanvasTest, PenAndBrushOutliveAPaintingSession) {
  canvas.SetPen({kGreen, PenStyle::Solid});
  canvas.Finish();
  canvas.MoveTo(0, 0);
  canvas.LineTo(3, 0);
  EXPECT_EQ(At(1, 0), kGreen);
  EXPECT_EQ(canvas.pen().color, kGreen);
}

}  // namespace
}  // namespace spiegel
