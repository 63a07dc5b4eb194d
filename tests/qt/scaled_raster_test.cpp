// Lines and marker rings on an image with two device pixels per logical pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QLine>
#include <string>
#include <vector>

#include "ellipse_raster.h"
#include "line_raster.h"

namespace spiegel {
namespace {

constexpr QRgb kInk = 0xFF0000FF;

QImage White(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The image as rows of '#' (ink) and '.' (anything else).
std::vector<std::string> Rows(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) row += image.pixel(x, y) == kInk ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(ScaledRaster, LinesAreOneLogicalPixelThickAndLeaveOutTheirLastPixel) {
  const struct {
    QLine line;                         // logical pixels
    std::vector<std::string> expected;  // 12 x 8 device pixels
  } cases[] = {
      {{1, 1, 5, 1},
       {"............", "............", "..########..", "..########..", "............",
        "............", "............", "............"}},
      // Upwards: the logical rows 3, 2 and 1.
      {{4, 3, 4, 0},
       {"............", "............", "........##..", "........##..", "........##..",
        "........##..", "........##..", "........##.."}},
      // A diagonal at device resolution, its centre through the logical pixels' centres.
      {{0, 0, 3, 3},
       {"##..........", ".##.........", "..##........", "...##.......", "....##......",
        ".....#......", "............", "............"}},
      // Shallow: steps of one device row, not of two.
      {{0, 3, 4, 1},
       {"............", "............", "............", "......##....", "....####....",
        "..####......", "####........", "##.........."}},
  };
  for (const auto& c : cases) {
    QImage image = White(12, 8);
    const QLine& l = c.line;
    RasterLineScaled(image, l.x1(), l.y1(), l.x2(), l.y2(), kInk, false, 2.0);
    EXPECT_EQ(Rows(image), c.expected)
        << l.x1() << "," << l.y1() << " to " << l.x2() << "," << l.y2();
  }
}

TEST(ScaledRaster, DashDotKeepsItsLogicalRhythm) {
  QImage image = White(60, 2);
  RasterLineScaled(image, 0, 0, 30, 0, kInk, true, 2.0);
  // 9 on, 6 off, 3 on, 6 off, then on again, in logical pixels.
  EXPECT_EQ(Rows(image)[0], std::string(18, '#') + std::string(12, '.') + std::string(6, '#') +
                                std::string(12, '.') + std::string(12, '#'));
}

TEST(ScaledRaster, LinesFarBeyondTheImageAreClippedNotWalked) {
  QImage image = White(40, 8);
  RasterLineScaled(image, -2000000000, 2, 2000000000, 2, kInk, false, 2.0);
  EXPECT_EQ(Rows(image)[4], std::string(40, '#'));
  EXPECT_EQ(Rows(image)[5], std::string(40, '#'));
  EXPECT_EQ(Rows(image)[3], std::string(40, '.'));
  QImage steep = White(8, 40);
  RasterLineScaled(steep, 1, -2000000000, 1, 2000000000, kInk, true, 2.0);  // no hang
}

TEST(ScaledRaster, EllipseIsARingInsideItsBox) {
  QImage image = White(24, 24);
  RasterEllipseScaled(image, QRect(1, 1, 10, 10), kInk, std::nullopt, 2.0);
  const auto rows = Rows(image);
  int left = 24, right = -1, top = 24, bottom = -1;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (rows[y][x] == '#') {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  EXPECT_EQ(left, 2);  // the box's device pixels 2 to 21
  EXPECT_EQ(right, 21);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 21);
  EXPECT_EQ(rows[12].substr(2, 20), "##................##");  // two device pixels wide
  EXPECT_EQ(rows[11][11], '.');                               // hollow without a fill

  RasterEllipseScaled(image, QRect(1, 1, 10, 10), kInk, QRgb(0xFF00FF00), 2.0);
  EXPECT_EQ(image.pixel(11, 11), 0xFF00FF00u);
}

}  // namespace
}  // namespace spiegel
