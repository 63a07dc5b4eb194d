// The driver's canvas transcript and picture, end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>

#include "../support/run_process.h"
#include "color.h"

namespace spiegel {
namespace {

using testing_support::RunProcess;
using testing_support::SplitLines;
using Lines = std::vector<std::string>;

// Runs the driver and returns its standard output line by line. A nonzero exit is recorded by
// EXPECT_EQ, which does not stop the test, so a caller that indexes the lines has to check their
// number first.
Lines Transcript(const Lines& args) {
  const auto result = RunProcess(KONSTRUKTION, args);
  EXPECT_EQ(result.exitCode, 0);
  return SplitLines(result.out);
}

// Compares whole lines, so a line that merely begins with the wanted text does not count.
bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// At 30 degrees the second mirror of length 300 ends at 200 + 300 cos 30 = 460 and 200 - 300 sin
// 30 = 50. Its thickness of 5 shifts both ends by -2.5 and -4.33, which rounds to 457 46 and 198
// 196. At 0 degrees the shift is straight up, to 195.
TEST(DriverCanvas, MirrorBodiesAtBothAngles) {
  const struct {
    const char* angle;
    const char* polygon;
  } cases[] = {{"30", "polygon 200 200 460 50 457 46 198 196"},
               {"0", "polygon 200 200 500 200 500 195 200 195"}};
  for (const auto& c : cases) {
    const Lines t = Transcript({"--canvas", "--winkel", c.angle});
    EXPECT_TRUE(Has(t, "rectangle 200 200 500 205")) << c.angle;
    EXPECT_TRUE(Has(t, c.polygon)) << c.angle;
  }
}

TEST(DriverCanvas, LogLinesInterleaveWithTheDrawing) {
  const Lines t = Transcript({"--canvas"});
  // ASSERT leaves the test here, so t[0] and t[1] below are there to be read.
  ASSERT_GE(t.size(), 30u);
  EXPECT_EQ(t[0], "brush #ffffff solid");
  EXPECT_EQ(t[1], "fillrect 0 0 515 391");
  const auto firstLog = std::find(t.begin(), t.end(), "log Scheitel:: 200 ; 200");
  ASSERT_NE(firstLog, t.end());
  // Counts only up to the first log line; circles drawn later in the run do not matter.
  EXPECT_EQ(std::count_if(t.begin(), firstLog, [](auto& l) { return l.starts_with("ellipse"); }),
            2);  // eye and point are marked before the first log line
  EXPECT_EQ(t.back(), "log Farbe: 8388608");
}

TEST(DriverCanvas, AuxiliaryLinesDoubleTheLegs) {
  auto dashes = [](const Lines& t) {
    return std::count(t.begin(), t.end(), "pen #000080 dashdot");
  };
  // One pen selection is expected for the auxiliary lines; the count is of pen changes, not of the
  // lines drawn with that pen.
  EXPECT_EQ(dashes(Transcript({"--canvas"})), 1);
  EXPECT_EQ(dashes(Transcript({"--canvas", "--ohne-hilfslinien"})), 0);
}

TEST(DriverCanvas, ViewOptionsMoveAndScaleTheFigure) {
  const Lines t = Transcript({"--canvas", "--x0", "100", "--bild", "600", "400"});
  EXPECT_TRUE(Has(t, "fillrect 0 0 600 400"));
  // The shift of 100 moves the corners from 200 and 500 to 300 and 600, while the rows 200 and 205
  // stay.
  EXPECT_TRUE(Has(t, "rectangle 300 200 600 205"));
  const Lines far = Transcript({"--canvas", "--scale", "1e300"});
  // The driver turns the overflow into a last transcript line and still exits with 0, so the check
  // in Transcript holds here as well.
  EXPECT_EQ(far.back(), "meldung: Gleitkommaüberlauf");
}

TEST(DriverPicture, PngShowsTheFigure) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("n3.png").toStdString();
  Transcript({"--anz", "3", "--png", file});
  QImage image(QString::fromStdString(file));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(515, 391));
  auto color = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return FromRgb(qRed(p), qGreen(p), qBlue(p));
  };
  EXPECT_EQ(color(5, 5), kWhite);
  EXPECT_EQ(color(300, 202), kSilver);
  // The pixels read lie 5 left of the centres: the eye at 400, 150 gives 395, the point at 300,
  // 180 gives 295. Its image in the mirror at row 200 lies at 300, 220.
  EXPECT_EQ(color(395, 150), kRed);    // left edge of the eye's circle
  EXPECT_EQ(color(295, 180), kBlue);   // the point's circle
  EXPECT_EQ(color(295, 220), kGreen);  // the first image's circle
}

// --dick: the rays three pixels wide (the direct path, the only black line, has three times the
// pixels, less its ends), the mirrors as they were; the SVG strokes them 3 wide.
TEST(DriverPicture, ThickLinesAreThreePixelsWide) {
  QTemporaryDir dir;
  // Draws the picture with the extra options and counts its exactly black and exactly silver
  // pixels. Both calls use the same file name, which works because each picture is loaded and
  // counted before the next run overwrites it.
  const auto blackPixels = [&](const std::vector<std::string>& extra) {
    const std::string png = dir.filePath("bild.png").toStdString();
    Lines args = {"--anz", "2", "--png", png};
    args.insert(args.end(), extra.begin(), extra.end());
    Transcript(args);
    const QImage image(QString::fromStdString(png));
    int black = 0, silver = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        black += image.pixel(x, y) == qRgb(0, 0, 0);
        silver += image.pixel(x, y) == qRgb(0xC0, 0xC0, 0xC0);
      }
    }
    return std::pair(black, silver);
  };
  const auto [thinBlack, thinSilver] = blackPixels({});
  const auto [thickBlack, thickSilver] = blackPixels({"--dick"});
  EXPECT_GT(thinBlack, 80);
  // Integer bounds: 100 thin pixels ask for 270 to 300 thick ones, which leaves a tenth for the
  // ends.
  EXPECT_GE(thickBlack, thinBlack * 27 / 10);
  EXPECT_LE(thickBlack, thinBlack * 3);
  // The mirrors may differ by 2 percent, so 1500 silver pixels may become 1470 to 1530.
  EXPECT_LE(std::abs(thickSilver - thinSilver), thinSilver / 50);  // markers overlap a little

  const std::string svg = dir.filePath("bild.svg").toStdString();
  Transcript({"--anz", "2", "--dick", "--svg", svg});
  QFile file(QString::fromStdString(svg));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("stroke=\"#000000\" stroke-opacity=\"1\" stroke-width=\"3\""))
      << text.toStdString();
}

}  // namespace
}  // namespace spiegel
