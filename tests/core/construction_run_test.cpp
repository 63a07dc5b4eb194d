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
  void Run(int anz, PathChoice choice = PathChoice::All, bool virtPkt = true) {
    run.angleText = angle.text;
    run.reflections = anz;
    run.virtualPoints = virtPkt;
    run.paths = choice;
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
  run.reflections = 3;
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

}  // namespace
}  // namespace spiegel
