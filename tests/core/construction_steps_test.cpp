/*
 * Checks how a run is cut into steps, how the steps are captioned, and what the step picture shows
 * and a click on it picks. SteppedRun draws one scene into a record, a canvas stream and a line
 * list at once, so a step's index ranges can be held against the operations and lines of the same
 * run. The scene table drives the parameterised tests on ranges and labels; the other tests take
 * single scenes from it, build elements by hand or fill a log before they run.
 */
#include "construction_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "errors.h"
#include "recording_canvas.h"
#include "scene_options.h"
#include "step_picture.h"

namespace spiegel {
namespace {

// For runs that must stay silent: a message fails the test with its text, but the run goes on,
// because ADD_FAILURE neither returns nor throws.
struct NoMessages : MessageSink {
  void ShowMessage(std::string_view text) override { ADD_FAILURE() << text; }
};

// The first pair is the apex and the third text the mirror length, so mirror 1 ends at 200 + 300 =
// 500 ; 200. The last two pairs are the eye at 400 ; 150 and the point at 300 ; 180.
constexpr std::array<const char*, 8> kDefaultOptions = {"200", "200", "300", "5",
                                                        "400", "150", "300", "180"};

// One scene: the option texts that differ from the defaults, and the run's choices.
struct SceneCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores only, as GoogleTest demands.
  const char* name;
  // The count asked for, not the count reached: a run can end earlier, as "failingLeg" does with
  // 10 at 30 degrees.
  int anz;
  const char* angle = "30";
  PathChoice choice = PathChoice::All;
  // virtPkt decides only whether the images are marked in the picture; their log lines are written
  // either way.
  bool virtPkt = true, auxiliary = true;
  std::array<const char*, 8> options = kDefaultOptions;
  // Stands last so that scenes without both chains can leave it out; a scene that sets it must
  // spell out every member before it.
  bool allImages = false;
};

// A run drawn into a record (with the canvas stream beside it) and a line list, cut into steps.
struct SteppedRun {
  explicit SteppedRun(const SceneCase& c) : scene(DefaultScene()) {
    std::array<std::string, 8> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = c.options[i];
    LoadStartValues(scene, texts, c.angle, {});
    record.SetArea(view.width, view.height);
    RecordingCanvas recorder(stream);
    // Both targets get the same calls in the same order, which makes the stream the yardstick for
    // what the record replays.
    TeeCanvas canvas(record, recorder);
    RunSettings run;
    run.scene = scene;
    run.controls.winkel = c.angle;
    run.controls.anzahl = c.anz;
    run.controls.virtuellePunkte = c.virtPkt;
    run.controls.hilfslinien = c.auxiliary;
    run.controls.strahlengaenge = c.choice;
    run.controls.alleBilder = c.allImages;
    run.view = view;
    // Built on the record that the canvas draws into, because opBegin and opEnd of a step are
    // indexes into that record's operations.
    StepRecorder recorded(record);
    NoMessages messages;
    DrawConstruction(run, canvas, &lines, {}, messages, &recorded);
    // The run computes its images in its own copy of the scene; taking that copy back gives the
    // tests the PPunkt values.
    scene = run.scene;
    steps = recorded.Steps();
  }
  // The labels of a step's log lines, e.g. "PPunkt^[1]".
  std::vector<std::string> Labels(const ConstructionStep& step) const {
    std::vector<std::string> labels;
    for (std::size_t i = step.lineBegin; i < step.lineEnd; ++i) {
      const std::string line = lines.Line(i);
      // Cuts at the first colon that a space follows. "Scheitel:: 200 ; 200" therefore yields
      // "Scheitel:" with one colon left, which is the label expected for the mirrors, while "A:
      // 500 ; 200" yields "A".
      labels.push_back(line.substr(0, line.find(": ")));
    }
    return labels;
  }

  Scene scene;
  // Zoom 1 without offset, so distances in the scene are distances in pixels.
  ViewTransform view{1, 0, 0, 515, 391};
  DrawingRecord record;
  std::vector<std::string> stream;
  // Starts empty, so a step's line numbers, counted from the run's first line, serve directly as
  // indexes into this list.
  LineList lines;
  std::vector<ConstructionStep> steps;
};

// Some tests take entries by position: 1 is "one", 2 is "three" and 8 is "failingLeg". A new scene
// belongs at the end, or those tests silently change their subject.
const SceneCase kScenes[] = {
    {"none", 0},
    {"one", 1},
    {"three", 3},
    {"ten",
     10,
     "8",
     PathChoice::All,
     true,
     true,
     {"200", "200", "300", "5", "230", "196", "210", "150"}},
    {"single", 3, "30", PathChoice::Single},
    {"singleNone", 0, "30", PathChoice::Single},
    {"withoutAuxiliaryLines", 3, "30", PathChoice::All, true, false},
    {"withoutVirtualPoints", 3, "30", PathChoice::All, false, false},
    {"failingLeg", 10},
    // Both chains: at 60 degrees the chains' last images coincide and one path misses its
    // mirror; at 8 degrees both chains run to the count.
    {"allImages60", 5, "60", PathChoice::All, true, true, kDefaultOptions, true},
    {"allImages72Single", 10, "72", PathChoice::Single, true, true, kDefaultOptions, true},
    {"allImagesTen",
     10,
     "8",
     PathChoice::All,
     true,
     true,
     {"200", "200", "300", "5", "230", "196", "210", "150"},
     true},
    {"allImagesWithoutPoints", 4, "45", PathChoice::All, false, false, kDefaultOptions, true},
};

// The test's name in ctest and in a failure, rather than the case's bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state: each test builds its own SteppedRun from its parameter, so the scenes cannot
// influence one another.
class StepsOfScenes : public testing::TestWithParam<SceneCase> {};

TEST_P(StepsOfScenes, EveryOperationAndLineBelongsToExactlyOneStepInOrder) {
  const SteppedRun run(GetParam());
  ASSERT_FALSE(run.steps.empty());
  // Two counters, because drawing and logging do not keep step: the run draws the mirrors, the eye
  // and the point before it logs Scheitel, A, B and Auge.
  std::size_t op = 0, line = 0;
  for (const ConstructionStep& step : run.steps) {
    if (step.opEnd > step.opBegin) {
      EXPECT_EQ(step.opBegin, op) << step.caption;
      op = step.opEnd;
    }
    if (step.lineEnd > step.lineBegin) {
      EXPECT_EQ(step.lineBegin, line) << step.caption;
      line = step.lineEnd;
    }
  }
  // Closes the check at the far end: without these two lines, operations or log lines after the
  // last step would go unnoticed.
  EXPECT_EQ(op, run.record.ops().size());
  EXPECT_EQ(line, run.lines.Count());
}

TEST_P(StepsOfScenes, StepsTogetherAreTheRun) {
  const SteppedRun run(GetParam());
  // The canvas stream without the brush set before the clearing fill, which the record drops.
  std::vector<std::string> expected(run.stream.begin() + 1, run.stream.end());
  std::vector<std::string> joined;
  for (const ConstructionStep& step : run.steps) {
    std::vector<std::string> ops;
    RecordingCanvas canvas(ops);
    // A replayed range opens with two settings of its own, which the stream does not hold at that
    // place. They are cut from each part before joining, or every step would add them again.
    run.record.Replay(canvas, step.opBegin, step.opEnd);
    joined.insert(joined.end(), ops.begin() + 2, ops.end());  // after the pen and brush in force
  }
  EXPECT_EQ(joined, expected);

  // Drawing up to the last step without emphasis is the whole drawing.
  std::vector<std::string> whole, last;
  RecordingCanvas wholeCanvas(whole), lastCanvas(last);
  run.record.Replay(wholeCanvas);
  // Steps are counted from 1 here, so size() names the last step. The closing false switches the
  // emphasis off, whose extra operations would make the two pictures differ.
  DrawStepPicture(run.record, run.steps, run.steps.size(), lastCanvas, false);
  EXPECT_EQ(last, whole);
}

// With both chains a path's lines begin with its chain.
std::vector<std::string> WithChain(const ConstructionElement& e, std::vector<std::string> labels) {
  // Chain 0 stands for a run without both chains. A path's first leg heads for the image with the
  // path's own number, so path 3 with image 3 gets the extra label and path 3 with image 2 does
  // not.
  if (e.chain != 0 && e.image == e.path) labels.insert(labels.begin(), "Folge");
  return labels;
}

TEST_P(StepsOfScenes, EachStepHoldsTheLinesThatDescribeIt) {
  const SceneCase& c = GetParam();
  const SteppedRun run(c);
  using Labels = std::vector<std::string>;
  // The lines of a leg that reaches its mirror, in the order the run writes them. The order
  // matters twice: the labels are compared in sequence, and a missed leg is expected to have the
  // first five.
  const Labels leg = {"i", "j", "lambda", "mu", "r", "Farbe", "AugeNeu", "PunktNeu"};
  for (const ConstructionStep& step : run.steps) {
    const ConstructionElement& e = step.element;
    const bool drawn = step.opEnd > step.opBegin;
    switch (e.kind) {
      case ElementKind::Mirrors:
        EXPECT_EQ(run.Labels(step), (Labels{"Scheitel:", "A", "B"}));
        EXPECT_TRUE(drawn);
        break;
      case ElementKind::Eye:
        EXPECT_EQ(run.Labels(step), Labels{"Auge"});
        break;
      case ElementKind::Point:
        EXPECT_EQ(run.Labels(step), Labels{});
        EXPECT_TRUE(drawn);
        break;
      case ElementKind::VirtualPoint:
        // Chains 0 and 1 share the label PPunkt; only the second chain's images are logged as
        // QPunkt.
        EXPECT_EQ(run.Labels(step), Labels{std::string(e.chain == 2 ? "QPunkt" : "PPunkt") + "^[" +
                                           std::to_string(e.image) + "]"});
        EXPECT_EQ(drawn, c.virtPkt);
        break;
      // This step has neither lines nor operations: its caption is all it has to show.
      case ElementKind::ChainEnd:
        EXPECT_EQ(run.Labels(step), Labels{});
        EXPECT_FALSE(drawn);
        break;
      case ElementKind::ImageCount:
        EXPECT_EQ(run.Labels(step), Labels{"Bilder"});
        EXPECT_FALSE(drawn);
        break;
      case ElementKind::DirectPath:
      case ElementKind::LastLeg:
        EXPECT_EQ(run.Labels(step), Labels{"Farbe"});
        EXPECT_TRUE(drawn);
        break;
      case ElementKind::Leg:
        EXPECT_EQ(run.Labels(step), WithChain(e, leg));
        EXPECT_TRUE(drawn);
        break;
      case ElementKind::MissedLeg:
        // lambda, mu and r are logged before the miss ends the path, so the labels stop after r:
        // no colour and no new eye or point follow.
        EXPECT_EQ(run.Labels(step), WithChain(e, Labels(leg.begin(), leg.begin() + 5)));
        EXPECT_FALSE(drawn);
        // With both chains a miss ends only its own path and further steps may follow, so the
        // check is limited to chain 0. Comparing addresses works because step is a reference into
        // run.steps.
        if (e.chain == 0) {
          EXPECT_EQ(&step, &run.steps.back()) << "a missed mirror ends the run";
        }
        break;
      case ElementKind::NoCrossing:
        // Parallel lines have no crossing, so lambda, mu and r are absent. Without chains AugeNeu
        // and PunktNeu are still expected; with them, at most the chain's own line.
        EXPECT_EQ(run.Labels(step),
                  e.chain == 0 ? (Labels{"AugeNeu", "PunktNeu"}) : WithChain(e, Labels{}));
        EXPECT_FALSE(drawn);
        break;
    }
  }
}

// Names each instance after its scene, as in Scenes/StepsOfScenes.StepsTogetherAreTheRun/three,
// where the default would be a running number.
INSTANTIATE_TEST_SUITE_P(Scenes, StepsOfScenes, testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Captions(const SceneCase& c) {
  std::vector<std::string> captions;
  // The temporary run lives until the loop ends, because the range binds directly to its member;
  // the captions are copied out before then.
  for (const ConstructionStep& step : SteppedRun(c).steps) captions.push_back(step.caption);
  return captions;
}

TEST(StepCaptions, NameEachElementOfARun) {
  // Three steps for the scene, two images and the direct path come first. Path n then has n + 1
  // sections, so paths 1 and 2 add 2 + 3, which makes 11 captions.
  EXPECT_EQ(Captions({"two", 2}),
            (std::vector<std::string>{
                "Die Spiegel: Spiegel 1 und Spiegel 2 stoßen im Scheitel zusammen",
                "Das Auge (roter Kreis)",
                "Der Punkt (blauer Kreis), von dem das Licht ausgeht",
                "Virtueller Punkt 1: Spiegelung des Punkts an Spiegel 1",
                "Virtueller Punkt 2: Spiegelung des virtuellen Punkts 1 an Spiegel 2",
                "Strahlengang 0: das Licht geht direkt vom Punkt zum Auge",
                "Strahlengang 1, Abschnitt 1: vom Auge in Richtung virtueller Punkt 1 bis zu "
                "Spiegel 1. Das Licht kommt von Spiegel 1 und läuft zum Auge.",
                "Strahlengang 1, Abschnitt 2: von Spiegel 1 zum Punkt. Das Licht kommt vom Punkt "
                "und läuft zu Spiegel 1.",
                "Strahlengang 2, Abschnitt 1: vom Auge in Richtung virtueller Punkt 2 bis zu "
                "Spiegel 2. Das Licht kommt von Spiegel 2 und läuft zum Auge.",
                "Strahlengang 2, Abschnitt 2: von Spiegel 2 in Richtung virtueller Punkt 1 bis zu "
                "Spiegel 1. Das Licht kommt von Spiegel 1 und läuft zu Spiegel 2.",
                "Strahlengang 2, Abschnitt 3: von Spiegel 1 zum Punkt. Das Licht kommt vom Punkt "
                "und läuft zu Spiegel 1.",
            }));
}

TEST(StepCaptions, TableOfCases) {
  struct Case {
    // The braces give kind, path, image and chain in this order; a chain left out is 0.
    ConstructionElement element;
    // The mirror at which the section starts, 0 for the eye; elements that are not sections have 0
    // as well.
    int from;
    // False for a step without operations. For a virtual point this alone adds "(nicht
    // eingezeichnet)" to the caption.
    bool drawn;
    const char* caption;
  } cases[] = {
      {{ElementKind::VirtualPoint, 0, 3},
       0,
       true,
       "Virtueller Punkt 3: Spiegelung des virtuellen Punkts 2 an Spiegel 1"},
      {{ElementKind::VirtualPoint, 0, 1},
       0,
       false,
       "Virtueller Punkt 1: Spiegelung des Punkts an Spiegel 1 (nicht eingezeichnet)"},
      {{ElementKind::Leg, 3, 2},
       1,
       true,
       "Strahlengang 3, Abschnitt 2: von Spiegel 1 in Richtung virtueller Punkt 2 bis zu "
       "Spiegel 2. Das Licht kommt von Spiegel 2 und läuft zu Spiegel 1."},
      {{ElementKind::MissedLeg, 4, 4},
       0,
       false,
       "Strahlengang 4, Abschnitt 1: die Linie vom Auge in Richtung virtueller Punkt 4 trifft "
       "Spiegel 2 nicht – hier endet die Konstruktion"},
      {{ElementKind::NoCrossing, 2, 1},
       2,
       false,
       "Strahlengang 2, Abschnitt 2: die Linie von Spiegel 2 in Richtung virtueller Punkt 1 "
       "läuft parallel zu Spiegel 1 – kein Schnittpunkt"},
      {{ElementKind::LastLeg, 2, 0},
       0,
       true,
       "Strahlengang 2, Abschnitt 3: vom Auge zum Punkt (kein Spiegel getroffen). Das Licht "
       "kommt vom Punkt und läuft zum Auge."},
      // Both chains: the second chain starts at mirror 2.
      {{ElementKind::VirtualPoint, 0, 1, 2},
       0,
       true,
       "Virtueller Punkt 1 der zweiten Folge: Spiegelung des Punkts an Spiegel 2"},
      {{ElementKind::VirtualPoint, 0, 2, 2},
       0,
       true,
       "Virtueller Punkt 2 der zweiten Folge: Spiegelung des virtuellen Punkts 1 der zweiten "
       "Folge an Spiegel 1"},
      {{ElementKind::ChainEnd, 0, 3, 1},
       0,
       false,
       "Die erste Folge endet: Der virtuelle Punkt 3 liegt hinter Spiegel 2 (oder auf seiner "
       "Linie). Sein Licht kann die spiegelnde Seite von Spiegel 2 nicht erreichen, darum "
       "entsteht dort kein weiteres Bild."},
      {{ElementKind::ChainEnd, 0, 0, 2},
       0,
       false,
       "Die zweite Folge endet: Der Punkt liegt hinter Spiegel 2 (oder auf seiner Linie). Sein "
       "Licht kann die spiegelnde Seite von Spiegel 2 nicht erreichen, darum entsteht dort kein "
       "weiteres Bild."},
      {{ElementKind::ImageCount, 0, 5}, 0, false, "Zusammen entstehen 5 verschiedene Bilder"},
      {{ElementKind::Leg, 2, 1, 2},
       1,
       true,
       "Strahlengang 2 der zweiten Folge, Abschnitt 2: von Spiegel 1 in Richtung virtueller "
       "Punkt 1 der zweiten Folge bis zu Spiegel 2. Das Licht kommt von Spiegel 2 und läuft zu "
       "Spiegel 1."},
      {{ElementKind::MissedLeg, 3, 3, 1},
       0,
       false,
       "Strahlengang 3, Abschnitt 1: die Linie vom Auge in Richtung virtueller Punkt 3 trifft "
       "Spiegel 1 nicht – das Auge sieht diesen virtuellen Punkt nicht"},
      {{ElementKind::LastLeg, 0, 0},
       0,
       true,
       "Strahlengang 0: das Licht geht direkt vom Punkt zum Auge"},
  };
  // The section number is path - image + 1: path 3 with image 2 is section 2, and path 2 with
  // image 0 is section 3. Odd images belong to mirror 1 and even ones to mirror 2; in the second
  // chain it is the other way round.
  for (const Case& c : cases) {
    EXPECT_EQ(StepCaption(c.element, c.from, c.drawn), c.caption);
  }
}

TEST(StepCaptions, FailingLegEndsTheSteps) {
  const SteppedRun run(kScenes[8]);
  const ConstructionStep& last = run.steps.back();
  EXPECT_EQ(last.element.kind, ElementKind::MissedLeg);
  // This ending is for runs without both chains; a miss in one of two chains says instead that the
  // eye does not see the virtual point.
  EXPECT_NE(last.caption.find("hier endet die Konstruktion"), std::string::npos);
}

TEST(StepPicture, EmphasisIsDrawnOnTopWithoutClearing) {
  const SteppedRun run(kScenes[2]);
  for (std::size_t k = 1; k <= run.steps.size(); ++k) {
    std::vector<std::string> plain, emphasised;
    RecordingCanvas plainCanvas(plain), emphasisedCanvas(emphasised);
    DrawStepPicture(run.record, run.steps, k, plainCanvas, false);
    DrawStepPicture(run.record, run.steps, k, emphasisedCanvas);
    // Must stop the test on failure: std::equal below reads as many entries from emphasised as
    // plain has. The comparison then shows that emphasis only appends and alters nothing drawn
    // before it.
    ASSERT_GE(emphasised.size(), plain.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), emphasised.begin()));
    int fills = 0;
    // Starts behind the plain part, since that part has a clearing fill of its own; a fill among
    // the added operations would wipe out the picture beneath.
    for (std::size_t i = plain.size(); i < emphasised.size(); ++i) {
      fills += emphasised[i].starts_with("fillrect");
    }
    EXPECT_EQ(fills, 0) << "step " << k;
    EXPECT_GT(emphasised.size(), plain.size()) << "step " << k;
  }
}

// The emphasised leg carries an arrowhead halfway along it, pointing the way the light runs:
// towards the eye, whereas the legs are drawn from the eye outwards.
TEST(StepPicture, AnArrowheadShowsTheLightsDirection) {
  const SteppedRun run(kScenes[1]);
  // Returns the tip and the middle of the base for the first step of a kind; the direction follows
  // from which of the two is nearer to a given place.
  const auto arrow = [&](ElementKind kind) {
    for (std::size_t k = 1; k <= run.steps.size(); ++k) {
      if (run.steps[k - 1].element.kind != kind) continue;
      std::vector<std::string> ops;
      RecordingCanvas canvas(ops);
      DrawEmphasis(run.record, run.steps[k - 1], canvas);
      // Relies on the arrowhead being the last operation of the emphasis, written as a word and
      // six numbers: the tip, then the two corners of the base.
      std::istringstream last(ops.back());
      std::string word;
      int tip[2], base[4];
      last >> word >> tip[0] >> tip[1] >> base[0] >> base[1] >> base[2] >> base[3];
      EXPECT_EQ(word, "polygon");
      return std::array<double, 4>{double(tip[0]), double(tip[1]), (base[0] + base[2]) / 2.0,
                                   (base[1] + base[3]) / 2.0};
    }
    ADD_FAILURE() << "no such step";
    return std::array<double, 4>{};
  };
  const auto towards = [](std::array<double, 4> a, Point p) {
    // Say the tip is at 353 ; 164 and the middle of the base at 347 ; 166: they are about 49 and
    // 55 away from the eye at 400 ; 150, so the arrow points towards it.
    return std::hypot(a[0] - p.x, a[1] - p.y) < std::hypot(a[2] - p.x, a[3] - p.y);
  };
  const Point eye{400, 150}, point{300, 180};  // at zoom 1 without offset
  EXPECT_TRUE(towards(arrow(ElementKind::Leg), eye));
  EXPECT_TRUE(towards(arrow(ElementKind::DirectPath), eye));
  // This leg joins the crossing near 329 ; 200 with the point at 300 ; 180. The light leaves the
  // point, so the tip must be the farther end.
  EXPECT_FALSE(towards(arrow(ElementKind::LastLeg), point)) << "away from the point";
}

TEST(StepPicture, PointerPicksVirtualPointsAndLegs) {
  const SteppedRun run(kScenes[2]);
  // Gives the step's number counted from 1, as StepAt does, so results compare directly and 0
  // means none in both.
  const auto find = [&](ElementKind kind, int path, int image) {
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
      if (run.steps[i].element == ConstructionElement{kind, path, image}) return i + 1;
    }
    return std::size_t{0};
  };
  const std::size_t all = run.steps.size();
  const std::size_t image2 = find(ElementKind::VirtualPoint, 0, 2);
  // Image 2 has index 2, because the images are numbered from 1.
  const Point p2 = run.scene.PPunkt[2];
  const int x2 = run.view.ToScreenX(p2.x), y2 = run.view.ToScreenY(p2.y);
  EXPECT_EQ(StepAt(run.record, run.steps, all, x2, y2), image2);
  // About 3.6 pixels off the centre: a click need not hit the marker exactly.
  EXPECT_EQ(StepAt(run.record, run.steps, all, x2 + 3, y2 - 2), image2);
  EXPECT_EQ(StepAt(run.record, run.steps, image2 - 1, x2, y2), 0u) << "not drawn yet";
  EXPECT_EQ(StepAt(run.record, run.steps, all, 5, 5), 0u);

  // Halfway along the first leg of path 1, from the eye to its crossing with mirror 1.
  const std::size_t leg = find(ElementKind::Leg, 1, 1);
  ASSERT_GT(leg, 0u);
  const auto& ops = run.record.ops();
  // The step's last two operations are the move to the leg's start and the line to its end. get_if
  // gives null for any other kind, and the assertion below stops the test before such a pointer is
  // read.
  const auto* to = std::get_if<DrawingRecord::LineToOp>(&ops[run.steps[leg - 1].opEnd - 1]);
  const auto* from = std::get_if<DrawingRecord::MoveToOp>(&ops[run.steps[leg - 1].opEnd - 2]);
  ASSERT_TRUE(to && from);
  EXPECT_EQ(StepAt(run.record, run.steps, all, (from->x + to->x) / 2, (from->y + to->y) / 2 + 1),
            leg);
}

// A run that fills the log still draws every element and reports the full log at its end; its
// steps count the lines it wrote, also those the full log could not take.
TEST(StepRecorder, RunThatFillsTheLogKeepsEveryStep) {
  const auto run = [](LineList& lines) {
    RunSettings settings;
    settings.scene = DefaultScene();
    settings.controls.anzahl = 3;
    settings.view = ViewTransform{1, 0, 0, 515, 391};
    DrawingRecord record;
    record.SetArea(515, 391);
    StepRecorder recorded(record);
    NoMessages messages;
    bool full = false;
    // The full log is reported by an exception after the drawing; it is caught here so that the
    // steps and the record can still be read.
    try {
      DrawConstruction(settings, record, &lines, {}, messages, &recorded);
    } catch (const Error&) {
      full = true;
    }
    // The record ends with this call, so only its number of operations leaves it, next to the
    // steps with their index ranges.
    return std::tuple(recorded.Steps(), record.ops().size(), full);
  };
  LineList empty;
  const auto [whole, wholeOps, wholeFull] = run(empty);
  EXPECT_FALSE(wholeFull);
  // Each filler takes 30 characters, 29 and the line's end. The loop stops with 1 to 30 characters
  // free, far too few for the run's lines.
  LineList nearlyFull;
  while (nearlyFull.chars() + 30 < kLogCapacity) nearlyFull.Add(std::string(29, 'x'));
  const std::size_t before = nearlyFull.Count();
  const auto [steps, ops, full] = run(nearlyFull);
  EXPECT_TRUE(full) << "the full log reported";
  ASSERT_EQ(steps.size(), whole.size());
  // The last step reaches the end of the record, so nothing drawn after the log was full falls
  // outside the steps.
  EXPECT_EQ(steps.back().opEnd, ops);
  EXPECT_EQ(ops, wholeOps);
  EXPECT_EQ(steps.back().lineEnd, whole.back().lineEnd);
  // The left side is what the log really took, the right side what the run wrote; they must
  // differ, or the log was never full.
  EXPECT_LT(nearlyFull.Count() - before, steps.back().lineEnd);
}

}  // namespace
}  // namespace spiegel
