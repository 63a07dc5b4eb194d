#include "construction_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "errors.h"
#include "recording_canvas.h"
#include "scene_options.h"

namespace spiegel {
namespace {

// Records each request as one short line, the log requests as the log line itself.
class Requests : public ConstructionOutput {
 public:
  std::vector<std::string> calls;
  void ClearPicture() override { calls.push_back("clear"); }
  void DrawMirrors(Point, Point, double angle) override {
    calls.push_back("mirrors " + UpToTwoDecimals(angle, "."));
  }
  void DrawMarker(std::int32_t x, std::int32_t y, Color c) override {
    calls.push_back("marker " + std::to_string(x) + " " + std::to_string(y) + " " + ColorText(c));
  }
  void DrawSegment(Point from, Point to, Color c, PenStyle) override {
    calls.push_back("segment " + PointLine("", from, ".") + PointLine(" to", to, ".") + " " +
                    ColorText(c));
  }
  void DrawRay(Point q, Point r, Point, Color c) override {
    calls.push_back("ray " + PointLine("", q, ".") + PointLine(" to", r, ".") + " " + ColorText(c));
  }
  void LogPoint(std::string_view label, Point p) override {
    calls.push_back(PointLine(label, p, "."));
  }
  void LogValue(std::string_view label, double v) override {
    calls.push_back(ValueLine(label, v, "."));
  }
  void CountImages(const ImageCounts& c) override { counts.push_back(c); }
  std::vector<ImageCounts> counts;
};

// The angle field: its text, and whether the caller put the focus there after the run.
struct AngleField {
  std::string text = "30";
  bool focused = false;
};

struct Messages : MessageSink {
  std::vector<std::string> shown;
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
};

class ConstructionRunTest : public testing::Test {
 protected:
  ConstructionRunTest() { run.scene = DefaultScene(); }
  void Run(int anz, PathChoice choice = PathChoice::All, bool virtPkt = true,
           bool allImages = false) {
    run.controls.alleBilder = allImages;
    run.controls.winkel = angle.text;
    run.controls.anzahl = anz;
    run.controls.virtuellePunkte = virtPkt;
    run.controls.strahlengaenge = choice;
    if (!RunConstruction(run, {}, messages, out)) angle.focused = true;
  }

  RunSettings run;
  Scene& scene = run.scene;
  AngleField angle;
  Messages messages;
  Requests out;
};

TEST_F(ConstructionRunTest, DefaultRunIssuesItsRequestsInOrder) {
  Run(1);
  EXPECT_EQ(out.calls, (std::vector<std::string>{
                           "clear",
                           "mirrors 30",
                           "marker 400 150 #ff0000",
                           "marker 300 180 #0000ff",
                           "Scheitel:: 200 ; 200",
                           "A: 500 ; 200",
                           "B: 459.81 ; 50",
                           "Auge: 400 ; 150",
                           "marker 300 220 #008000",
                           "PPunkt^[1]: 300 ; 220",
                           "segment : 300 ; 180 to: 400 ; 150 #000000",
                           "Farbe: 0",
                           "i: 1",
                           "j: 1",
                           "lambda: 0.43",
                           "mu: 0.71",
                           "r: 328.57 ; 200",
                           "ray : 400 ; 150 to: 328.57 ; 200 #000080",
                           "Farbe: 8388608",
                           "AugeNeu: 328.57 ; 200",
                           "PunktNeu: 300 ; 180",
                           "segment : 300 ; 180 to: 328.57 ; 200 #000080",
                           "Farbe: 8388608",
                       }));
}

TEST_F(ConstructionRunTest, WithoutVirtualPointsImagesAreLoggedButNotMarked) {
  Run(2, PathChoice::All, false);
  int green = 0, images = 0;
  for (const auto& c : out.calls) {
    green += c.starts_with("marker") && c.ends_with("#008000");
    images += c.starts_with("PPunkt^[");
  }
  EXPECT_EQ(green, 0);
  EXPECT_EQ(images, 2);
}

TEST_F(ConstructionRunTest, UnreadableAngleLeavesEverythingUntouched) {
  angle.text = "x";
  Run(1);
  EXPECT_TRUE(out.calls.empty());
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Eine Gleitkommazahl eingeben!"});
  EXPECT_TRUE(angle.focused);
  EXPECT_EQ(scene.Winkel, 0);
}

TEST_F(ConstructionRunTest, ZeroMirrorLengthFaultsAtTheFirstImage) {
  scene.Laenge = 0;
  ApplySceneValues(scene);
  EXPECT_THROW(Run(1), ArithmeticError);
  EXPECT_EQ(out.calls.back(), "Auge: 400 ; 150");
  out.calls.clear();
  EXPECT_NO_THROW(Run(0));
  EXPECT_EQ(out.calls.back(), "Farbe: 0");
}

// The run that reaches the capacity draws its whole picture; the log takes the lines that fit,
// in order, and the message says how to empty it.
TEST_F(ConstructionRunTest, AFullLogLeavesTheWholePicture) {
  run.view = ViewTransform{1, 0, 0, 515, 391};
  run.controls.anzahl = 3;
  auto draw = [&](LineList& lines, std::vector<std::string>& ops) {
    RecordingCanvas canvas(ops);
    DrawConstruction(run, canvas, &lines, {}, messages);
  };
  LineList alone;
  std::vector<std::string> wholePicture;
  draw(alone, wholePicture);
  const std::vector<std::string> aloneLines = alone.lines();
  ASSERT_GT(aloneLines.size(), 20u);

  for (const std::size_t room : {std::size_t{0}, std::size_t{100}, alone.chars() - 1}) {
    LineList lines;
    const std::string filler(199, 'x');
    while (lines.chars() + 200 <= kLogCapacity - room) lines.Add(filler);
    lines.Add(std::string(kLogCapacity - room - lines.chars() - 1, 'y'));
    ASSERT_EQ(lines.chars(), kLogCapacity - room);
    const std::size_t before = lines.Count();
    std::vector<std::string> ops;
    try {
      draw(lines, ops);
      ADD_FAILURE() << "no message with " << room << " characters free";
    } catch (const LogFullError& e) {
      EXPECT_STREQ(e.what(),
                   "Fehler bei Einfügen von RichEdit-Zeile\nDas Log ist voll. „Log löschen“ im "
                   "Menü „Fenster“ leert es.");
    }
    EXPECT_EQ(ops, wholePicture) << room;
    const std::vector<std::string> all = lines.lines();
    const std::vector<std::string> taken(all.begin() + static_cast<std::ptrdiff_t>(before),
                                         all.end());
    ASSERT_LT(taken.size(), aloneLines.size()) << room;
    EXPECT_TRUE(std::equal(taken.begin(), taken.end(), aloneLines.begin())) << room;
    EXPECT_LE(kLogCapacity - lines.chars(), alone.Line(taken.size()).size()) << room;
  }
  LineList emptied;
  std::vector<std::string> ops;
  EXPECT_NO_THROW(draw(emptied, ops));
  EXPECT_EQ(emptied.lines(), aloneLines);
}

// "Alle Bilder" on the default scene (the point 11.3 degrees off mirror 1). The counts follow
// the chains' images; a second-chain image where a first-chain one is counts once, and is seen
// when either path reaches the eye.
TEST_F(ConstructionRunTest, BothChainsLogTheirImagesAndCountThem) {
  struct Case {
    const char* angle;
    int anz;
    std::vector<std::string> images;  // the labels of the image lines, in order
    const char* count;
    ImageCounts counts;
  } cases[] = {
      {"60",
       5,
       {"PPunkt^[1]", "PPunkt^[2]", "PPunkt^[3]", "QPunkt^[1]", "QPunkt^[2]", "QPunkt^[3]"},
       "Bilder: 5",
       {5, 5}},  // the second chain's third path misses, its image is the first chain's third
      {"40",
       10,
       {"PPunkt^[1]", "PPunkt^[2]", "PPunkt^[3]", "PPunkt^[4]", "PPunkt^[5]", "QPunkt^[1]",
        "QPunkt^[2]", "QPunkt^[3]", "QPunkt^[4]"},
       "Bilder: 9",
       {9, 8}},  // the first chain's fifth path misses
      {"72", 2, {"PPunkt^[1]", "PPunkt^[2]", "QPunkt^[1]", "QPunkt^[2]"}, "Bilder: 4", {4, 4}},
      {"72", 0, {}, "Bilder: 0", {0, 0}},
  };
  for (const Case& c : cases) {
    out.calls.clear();
    out.counts.clear();
    angle.text = c.angle;
    Run(c.anz, PathChoice::All, true, true);
    std::vector<std::string> images;
    for (const std::string& call : out.calls) {
      if (call.find("Punkt^[") == 1) images.push_back(call.substr(0, call.find(':')));
    }
    EXPECT_EQ(images, c.images) << c.angle;
    const auto count = std::find(out.calls.begin(), out.calls.end(), c.count);
    ASSERT_NE(count, out.calls.end()) << c.angle;
    EXPECT_EQ(count - out.calls.begin(), 8 + 2 * static_cast<std::ptrdiff_t>(c.images.size()))
        << "after the scene and the images, each with its marker";
    ASSERT_EQ(out.counts.size(), 1u);
    EXPECT_EQ(out.counts[0], c.counts) << c.angle;
  }
}

// Without the option the first missed leg ends the run; with it only that path ends, and the
// paths after it are drawn in the colour of their number of reflections.
TEST_F(ConstructionRunTest, AMissedLegEndsOnlyItsPathWithBothChains) {
  angle.text = "40";
  const auto lastLegs = [&] {  // the segments that end at the point, the direct one included
    std::vector<std::string> colours;
    for (const std::string& call : out.calls) {
      if (call.starts_with("segment : 300 ; 180 to"))
        colours.push_back(call.substr(call.rfind(' ') + 1));
    }
    return colours;
  };
  Run(10);
  EXPECT_EQ(lastLegs().size(), 5u) << "paths 0 to 4, then path 5 misses";
  EXPECT_TRUE(out.counts.empty());
  out.calls.clear();
  Run(10, PathChoice::All, true, true);
  // Palette entries A to E (blue, green, red as the entries write them): paths 0 to 4.
  EXPECT_EQ(lastLegs(),
            (std::vector<std::string>{"#000000", "#000080", "#008000", "#008080", "#800000",
                                      "#000080", "#008000", "#008080", "#800000"}))
      << "the direct path, paths 1 to 4 of each chain; path 5 of the first is not seen";
}

TEST_F(ConstructionRunTest, BothChainsWithOnePathDrawTheLastImageOfEach) {
  angle.text = "72";
  Run(10, PathChoice::Single, true, true);
  std::vector<std::string> paths;
  for (std::size_t i = 0; i + 1 < out.calls.size(); ++i) {
    if (out.calls[i].starts_with("Folge")) paths.push_back(out.calls[i] + " " + out.calls[i + 1]);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"Folge: 1 i: 3", "Folge: 2 i: 2"}));
}

}  // namespace
}  // namespace spiegel
