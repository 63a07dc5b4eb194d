// The picture on a screen with two device pixels per logical pixel: drawn at full resolution,
// crisp, everything at its logical size.
#include <QApplication>
#include <QTest>
#include <set>

#include "gui_fixture.h"

namespace spiegel {
namespace {

class HighDensity : public GuiTest {
 protected:
  const QImage& surface() { return window().picture()->surface(); }
  Color at(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return FromRgb(qRed(p), qGreen(p), qBlue(p));
  }
};

TEST_F(HighDensity, PictureHasTwiceTheDevicePixels) {
  ASSERT_EQ(window().picture()->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  draw();
  EXPECT_EQ(window().picture()->size(), QSize(515, 391));
  EXPECT_EQ(surface().size(), QSize(1030, 782));
  EXPECT_EQ(surface().devicePixelRatio(), 2.0);
}

TEST_F(HighDensity, FirstMirrorEdgeIsOneDeviceRowSharp) {
  draw();
  // The body covers logical rows 200 to 204: device rows 400 to 409, with nothing in between.
  for (int x = 2 * 340; x < 2 * 500; x += 7) {
    for (int y = 396; y < 414; ++y) {
      EXPECT_EQ(at(surface(), x, y), y >= 400 && y < 410 ? kSilver : kWhite) << x << "," << y;
    }
  }
  // Its left end sits on device column 400, as the logical column 200.
  EXPECT_EQ(at(surface(), 399, 405), kWhite);
  EXPECT_EQ(at(surface(), 400, 405), kSilver);
}

TEST_F(HighDensity, OnlyTheFiguresOwnColoursNoBlending) {
  window().countField()->selectAll();
  QTest::keyClicks(window().countField(), "3");  // typed, as a user sets the count
  draw();
  const std::set<Color> figure = {kWhite,   kSilver,  kRed,     kBlue,   kGreen,
                                  0x000000, 0x800000, 0x008000, 0x808000};
  std::set<Color> found;
  for (int y = 0; y < surface().height(); ++y) {
    for (int x = 0; x < surface().width(); ++x) found.insert(at(surface(), x, y));
  }
  for (Color c : found) EXPECT_TRUE(figure.count(c)) << std::hex << c;
}

TEST_F(HighDensity, StrokesAndMarkersKeepTheirLogicalSize) {
  draw();
  // The direct line from the point (300, 180) to the eye (400, 150) is black and one logical
  // pixel, two device pixels, thick in every device column it crosses.
  for (int x = 2 * 310; x < 2 * 390; ++x) {
    int black = 0;
    for (int y = 2 * 140; y < 2 * 190; ++y) black += at(surface(), x, y) == 0x000000;
    EXPECT_EQ(black, 2) << "column " << x;
  }
  // The eye's marker spans ten logical pixels, 395 to 404: twenty device pixels.
  int left = surface().width(), right = -1;
  for (int y = 2 * 140; y < 2 * 160; ++y) {
    for (int x = 2 * 380; x < 2 * 420; ++x) {
      if (at(surface(), x, y) == kRed) left = std::min(left, x), right = std::max(right, x);
    }
  }
  EXPECT_EQ(left, 790);
  EXPECT_EQ(right, 809);
}

TEST_F(HighDensity, ScreenGetsThePictureUnscaled) {
  draw();
  const QImage shown = window().picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.devicePixelRatio(), 2.0);
  EXPECT_EQ(shown, surface());
  shown.save(SCREENSHOT_DIR "/high_density_picture.png");  // for a person to look at
}

TEST_F(HighDensity, DragsWorkInLogicalPixels) {
  draw();
  QTest::mousePress(window().picture(), Qt::LeftButton, {}, {400, 150});
  QTest::mouseMove(window().picture(), {450, 150});
  QTest::mouseRelease(window().picture(), Qt::LeftButton, {}, {450, 150});
  EXPECT_EQ(program->optionsDialog().field("eAugeX")->text(), "450");
  EXPECT_EQ(at(surface(), 2 * 446, 2 * 146), kRed);  // on the marker's cross, in its new place
  EXPECT_EQ(at(surface(), 2 * 396, 2 * 146), kWhite);
}

}  // namespace
}  // namespace spiegel

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  qputenv("LC_ALL", "C.UTF-8");
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  return RUN_ALL_TESTS();
}
