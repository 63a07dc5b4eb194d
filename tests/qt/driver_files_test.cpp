// The driver's scene files and vector pictures, end to end.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "../support/run_process.h"

namespace spiegel {
namespace {

using testing_support::RunProcess;
using testing_support::SplitLines;
using Lines = std::vector<std::string>;

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DriverFiles, ASceneFileRunsLikeTheSameOptions) {
  QTemporaryDir dir;
  const std::string fromFile = dir.filePath("datei.png").toStdString();
  const std::string fromOptions = dir.filePath("optionen.png").toStdString();
  const auto a = RunProcess(KONSTRUKTION, {"--szene", SPIEGEL_EXAMPLE_SCENE, "--png", fromFile});
  const auto b = RunProcess(
      KONSTRUKTION, {"--scheitel", "150",      "250",  "--laenge", "320",     "--breite",
                     "6",          "--auge",   "380",  "190",      "--punkt", "290",
                     "225",        "--winkel", "40",   "--anz",    "3",       "--ohne-hilfslinien",
                     "--x0",       "-20",      "--y0", "10",       "--scale", "1.2",
                     "--png",      fromOptions});
  EXPECT_EQ(a.exitCode, 0);
  EXPECT_EQ(b.exitCode, 0);
  EXPECT_GT(SplitLines(a.out).size(), 40u);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(QImage(QString::fromStdString(fromFile)), QImage(QString::fromStdString(fromOptions)));
}

TEST(DriverFiles, VectorPicturesHoldEveryPrimitive) {
  QTemporaryDir dir;
  const QString svg = dir.filePath("bild.svg"), pdf = dir.filePath("bild.pdf");
  const auto run = RunProcess(KONSTRUKTION, {"--anz", "3", "--canvas", "--svg", svg.toStdString(),
                                             "--pdf", pdf.toStdString()});
  ASSERT_EQ(run.exitCode, 0);
  const Lines transcript = SplitLines(run.out);
  const auto primitives = std::count_if(transcript.begin(), transcript.end(), [](auto& l) {
    for (const char* op : {"fillrect ", "lineto ", "rectangle ", "polygon ", "ellipse "}) {
      if (l.starts_with(op)) return true;
    }
    return false;
  });
  const QString text = QString::fromUtf8(Read(svg));
  EXPECT_EQ(text.count(QRegularExpression("<(rect|path|polyline|circle|ellipse)\\b")), primitives);
  // The picture's size: 515 x 391 CSS pixels in the SVG, points on the PDF page.
  const auto svgSize =
      QRegularExpression("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"").match(text);
  ASSERT_TRUE(svgSize.hasMatch());
  EXPECT_NEAR(svgSize.captured(1).toDouble() / 25.4 * 96, 515, 0.01);
  EXPECT_NEAR(svgSize.captured(2).toDouble() / 25.4 * 96, 391, 0.01);
  const QByteArray page = Read(pdf);
  EXPECT_TRUE(page.startsWith("%PDF"));
  const auto box = QRegularExpression("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")
                       .match(QString::fromLatin1(page));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_EQ(box.captured(1).toDouble(), 515);
  EXPECT_EQ(box.captured(2).toDouble(), 391);
}

TEST(DriverFiles, ARefusedSceneFileEndsWithStatusOne) {
  QTemporaryDir dir;
  const QString bad = dir.filePath("falsch.spiegel");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Read(SPIEGEL_EXAMPLE_SCENE).replace("\"version\": 1", "\"version\": 3"));
  file.close();
  const struct {
    QString path;
    std::string message;
  } cases[] = {
      {bad, "Die Szene „" + bad.toStdString() +
                "“ wurde nicht geöffnet: Die Szene hat die Version 3; dieses Programm liest nur "
                "die Version 1.\n"},
      {dir.filePath("fehlt.spiegel"), "Die Szene „" + dir.filePath("fehlt.spiegel").toStdString() +
                                          "“ wurde nicht geöffnet: Sie lässt sich nicht lesen.\n"},
  };
  for (const auto& c : cases) {
    // Standard error only; standard output must stay empty.
    const auto run = RunProcess("/bin/sh", {"-c", "\"$0\" --szene \"$1\" 2>&1 >/dev/null",
                                            KONSTRUKTION, c.path.toStdString()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, c.message);
    EXPECT_TRUE(RunProcess(KONSTRUKTION, {"--szene", c.path.toStdString()}).out.empty());
  }
}

}  // namespace
}  // namespace spiegel
