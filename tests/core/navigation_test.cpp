/*
 * Drives a ViewTransform through pan and zoom steps and checks both the numbers it holds and the
 * status texts made from them. ApplyNavStep changes the view in place and returns the index of the
 * panel it affects: 0 for x0, 1 for y0, 2 for the scale. StartingView is checked apart from the
 * steps, for the zoom and offsets it picks for a given picture size. A step whose result leaves
 * the number range must throw and keep the view as it was.
 */
#include "navigation.h"

#include <gtest/gtest.h>

#include "errors.h"

namespace spiegel {
namespace {

TEST(Navigation, StepsAndTheirPanelTexts) {
  const struct {
    std::vector<NavStep> steps;
    int panel;
    const char* text;
  } cases[] = {
      {{NavStep::Right, NavStep::Right}, 0, "x0: 100"},
      {{NavStep::Left}, 0, "x0: -50"},
      {{NavStep::Up}, 1, "y0: -50"},
      {{NavStep::Down, NavStep::Down}, 1, "y0: 100"},
      {{NavStep::ZoomIn}, 2, "scale: 1.20"},
      {{NavStep::ZoomIn, NavStep::ZoomOut}, 2, "scale: 1.00"},
      {{NavStep::ZoomIn, NavStep::ZoomIn, NavStep::ZoomIn, NavStep::ZoomIn}, 2, "scale: 2.07"},
      {{NavStep::ZoomOut}, 2, "scale: 0.83"},
  };
  for (const auto& c : cases) {
    ViewTransform view{1, 0, 0, 515, 391};
    int panel = -1;
    // Only the last step's panel is kept, which is enough because each case stays on one panel.
    // Four zooms in give 1.2^4 = 2.0736, shown as 2.07.
    for (NavStep s : c.steps) panel = ApplyNavStep(view, s);
    EXPECT_EQ(panel, c.panel);
    EXPECT_EQ(StatusPanelText(c.panel, view, {"."}), c.text);
  }
}

TEST(Navigation, StartTextsUnderEitherSeparator) {
  ViewTransform view{1, 0, 0, 515, 391};
  EXPECT_EQ(StatusPanelText(0, view, {"."}), "x0: 0");
  EXPECT_EQ(StatusPanelText(1, view, {"."}), "y0: 0");
  EXPECT_EQ(StatusPanelText(2, view, {"."}), "scale: 1.00");
  EXPECT_EQ(StatusPanelText(2, view, {","}), "scale: 1,00");
}

TEST(Navigation, ZoomInAndOutComesBackToOneExactly) {
  ViewTransform view{1, 0, 0, 515, 391};
  for (int i = 0; i < 200; ++i) ApplyNavStep(view, NavStep::ZoomIn);
  for (int i = 0; i < 200; ++i) ApplyNavStep(view, NavStep::ZoomOut);
  // The scale climbs to about 7e15 on the way, and the tolerance admits the rounding of 400 steps.
  EXPECT_NEAR(view.scale, 1.0, 1e-12);
}

// The scale is a power of 1.2 at which 515 x 391 still fits: 1448 x 980 takes 1.2^5 = 2.488,
// needing a height of 973, while a sixth step would need 1168.
TEST(Navigation, AnyPictureStartsWithTheFigureCentredAndTheDesktopsZoom) {
  const struct {
    int width, height;
    const char *x0, *y0, *scale;
  } cases[] = {
      {360, 274, "x0: -170", "y0: 2", "scale: 0.69"},  // two steps out
      {360, 700, "x0: -170", "y0: 215", "scale: 0.69"},
      {515, 390, "x0: -93", "y0: 60", "scale: 0.83"},    // one pixel short: one step
      {516, 391, "x0: -92", "y0: 61", "scale: 1.00"},    // one pixel more: centred
      {1448, 980, "x0: 374", "y0: 355", "scale: 2.49"},  // five steps in
      {618, 470, "x0: -41", "y0: 100", "scale: 1.20"},   // 1.2 × 515 = 618, 1.2 × 391 = 469.2
  };
  const NumberLocale locale;
  for (const auto& c : cases) {
    const ViewTransform view = StartingView(c.width, c.height);
    EXPECT_EQ(view.width, c.width);
    EXPECT_EQ(view.height, c.height);
    EXPECT_EQ(StatusPanelText(0, view, locale), c.x0) << c.width << "x" << c.height;
    EXPECT_EQ(StatusPanelText(1, view, locale), c.y0) << c.width << "x" << c.height;
    EXPECT_EQ(StatusPanelText(2, view, locale), c.scale) << c.width << "x" << c.height;
    // The figure's centre lands on the picture's centre.
    EXPECT_NEAR(view.ToWorldX(c.width / 2.0), kFigureCentreX, 0.5 + 1.0 / view.scale);
    // Half a world unit plus one screen pixel in world units: at scale 0.83 that is 0.5 + 1.2 =
    // 1.7.
    EXPECT_NEAR(view.ToWorldY(c.height / 2.0), kFigureCentreY, 0.5 + 1.0 / view.scale);
    // The desktop picture's area fits: room for the virtual points all round the vertex.
    EXPECT_LE(view.scale * kDesktopPictureWidth, c.width);
    EXPECT_LE(view.scale * kDesktopPictureHeight, c.height);
  }
}

// At exactly this size the offsets stay 0, though a picture one pixel wider already starts at x0 =
// -92.
TEST(Navigation, TheDesktopsPictureStartsWithTheDesktopsView) {
  const ViewTransform view = StartingView(kDesktopPictureWidth, kDesktopPictureHeight);
  EXPECT_EQ(view.x0, 0);
  EXPECT_EQ(view.y0, 0);
  EXPECT_EQ(view.scale, 1.0);
}

TEST(Navigation, MouseReadout) {
  ViewTransform view{1, 0, 0, 515, 391};
  EXPECT_EQ(MouseReadout(view, 200, 150), "(200;150)");
  ApplyNavStep(view, NavStep::Left);
  // Left takes 50 off x0, so the same pixel now shows a world point 50 units further right.
  EXPECT_EQ(MouseReadout(view, 200, 150), "(250;150)");
}

TEST(Navigation, AMillionPanStepsEachWay) {
  ViewTransform view{1, 0, 0, 515, 391};
  for (int i = 0; i < 1000000; ++i) ApplyNavStep(view, NavStep::Right);
  EXPECT_EQ(StatusPanelText(0, view, {"."}), "x0: 50000000");
  for (int i = 0; i < 2000000; ++i) ApplyNavStep(view, NavStep::Up);
  EXPECT_EQ(StatusPanelText(1, view, {"."}), "y0: -100000000");
  EXPECT_EQ(view.ToWorldX(257), 257 - 50000000);
}

TEST(Navigation, PanBeyond32BitsIsRefusedAndKeepsTheView) {
  // 47 below the largest 32-bit value, so a pan of 50 no longer fits.
  ViewTransform view{1, 2147483600, 0, 515, 391};
  EXPECT_THROW(ApplyNavStep(view, NavStep::Right), ArithmeticError);
  EXPECT_EQ(view.x0, 2147483600);
  // Times 1.2 this would be 2.04e308, above the largest double of about 1.8e308.
  view.scale = 1.7e308;
  EXPECT_THROW(ApplyNavStep(view, NavStep::ZoomIn), ArithmeticError);
  EXPECT_EQ(view.scale, 1.7e308);
}

}  // namespace
}  // namespace spiegel
