/*
 * Tests the mirror exercise from making a task to scoring its answer. Seeds yield tasks that are
 * compared with pinned argument strings, with the drawn construction of the same scene and with a
 * separate polar-angle model. Marker lists then go through the answer check, whose German hints
 * are compared word for word, so a change of wording there has to be repeated here. The last tests
 * drive a session as a front end would, by pixel presses, and judge its pictures by the operations
 * a recording canvas writes down. Coordinates have y growing downwards, so angles are taken with
 * the y difference turned round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "exercise_check.h"
#include "exercise_session.h"
#include "image_chains.h"
#include "recording_canvas.h"
#include "run_record.h"

namespace spiegel {
namespace {

// The first task of `kind` from seed 0 on whose scene `wanted` holds.
template <typename Wanted>
Task FindTask(TaskKind kind, Wanted wanted) {
  // The bound makes a condition that no scene meets end in a reported failure instead of an
  // endless loop. The lowest matching seed wins, so a test gets the same task on each run.
  for (std::uint32_t seed = 0; seed < 1000; ++seed) {
    Task task = MakeTask(kind, seed);
    if (wanted(task)) return task;
  }
  // ADD_FAILURE records the failure without leaving the test, so the caller goes on with a default
  // Task.
  ADD_FAILURE() << "no such task";
  return {};
}

// Keeps the task's order, so index i here is also the index into task.images that a marker result
// or a missed image refers to.
std::vector<Point> Places(const Task& task) {
  std::vector<Point> places;
  for (const TaskImage& image : task.images) places.push_back(image.at);
  return places;
}

// Fixed: a seed gives these scenes on every machine and in the web edition, whose core is the
// same code.
TEST(ExerciseTask, ASeedGivesTheSameTaskEverywhere) {
  // The whole argument string is pinned, so a change in the random draws, their order or the
  // number formatting shows up here.
  EXPECT_EQ(TaskArguments(MakeTask(TaskKind::AllImages, 7)),
            "--winkel 50 --scheitel 257 195 --laenge 250 --punkt 341 130 --auge 429 115 --anz 10 "
            "--alle-bilder");
  EXPECT_EQ(TaskArguments(MakeTask(TaskKind::OneImage, 1)),
            "--winkel 45 --scheitel 257 195 --laenge 250 --punkt 385 124 --auge 433 122 --anz 1 "
            "--alle-bilder");
  for (TaskKind kind : {TaskKind::OneImage, TaskKind::AllImages, TaskKind::Count}) {
    // Besides two small seeds this takes the largest 32-bit value, 4294967295, where arithmetic on
    // the seed would wrap.
    for (std::uint32_t seed : {0u, 1u, 4294967295u}) {
      const Task a = MakeTask(kind, seed), b = MakeTask(kind, seed);
      EXPECT_EQ(TaskArguments(a), TaskArguments(b));
      EXPECT_EQ(Places(a), Places(b));
      EXPECT_EQ(a.question, b.question);
    }
  }
  // Without this, a generator that ignored its seed would pass the comparisons of equal seeds
  // above.
  EXPECT_NE(TaskArguments(MakeTask(TaskKind::AllImages, 1)),
            TaskArguments(MakeTask(TaskKind::AllImages, 2)));
}

// Over many seeds: the point inside the wedge, off the bisector and the mirrors; every image
// inside the picture; the images those of the "Alle Bilder" construction of the same scene.
TEST(ExerciseTask, ScenesAreFairAndAgreeWithTheConstruction) {
  // Turns any message sent while the construction is drawn into a test failure that quotes the
  // text.
  struct Quiet : MessageSink {
    void ShowMessage(std::string_view text) override { ADD_FAILURE() << text; }
  } quiet;
  for (TaskKind kind : {TaskKind::OneImage, TaskKind::AllImages, TaskKind::Count}) {
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
      const Task task = MakeTask(kind, seed);
      const Scene scene = TaskScene(task);
      const double alpha = scene.Winkel;
      // Angle of the point above mirror 1, which runs level to the right from the vertex. For the
      // scene pinned for seed 7, dx = 341 - 257 = 84 and dy = 195 - 130 = 65, giving about 37.7
      // degrees. With an angle of 50 it must lie between 5 and 45 and more than 2.5 away from the
      // bisector at 25, which it does.
      const double theta =
          std::atan2(scene.Scheitel.y - scene.Punkt.y, scene.Punkt.x - scene.Scheitel.x) * 180 /
          M_PI;
      EXPECT_GT(theta, 0.1 * alpha) << TaskArguments(task);
      EXPECT_LT(theta, 0.9 * alpha) << TaskArguments(task);
      EXPECT_GT(std::abs(theta - alpha / 2), 0.05 * alpha) << TaskArguments(task);
      // Stops here when empty, because images[0] is read below and the loop over no images would
      // pass without checking anything.
      ASSERT_FALSE(task.images.empty());
      for (const TaskImage& image : task.images) {
        EXPECT_TRUE(image.at.x >= 0 && image.at.x <= 515 && image.at.y >= 0 && image.at.y <= 391)
            << TaskArguments(task);
      }
      // A single-image task asks for the first reflection in one mirror only, so it is compared
      // with that reflection and skips the full construction.
      if (kind == TaskKind::OneImage) {
        EXPECT_EQ(task.images.size(), 1u);
        EXPECT_EQ(task.images[0].at,
                  ReflectPoint(scene.Punkt, scene.Scheitel, task.mirror == 1 ? scene.A : scene.B));
        continue;
      }
      // Rebuilds the scene as a user would see it, with the task's own angle and count settings
      // but every image switched on.
      RunSettings run;
      run.scene = scene;
      run.controls.winkel = task.scene.controls.winkel;
      run.controls.anzahl = task.scene.controls.anzahl;
      run.controls.alleBilder = true;
      run.view = ViewTransform{1, 0, 0, 515, 391};
      NullCanvas canvas;
      LineList log;
      RunRecord record;
      record.Draw(run, canvas, log, {}, quiet);
      // The counts are optional and are dereferenced on the next line, so the test must stop if
      // the drawing left none.
      ASSERT_TRUE(record.imageCounts());
      EXPECT_EQ(static_cast<int>(task.images.size()), record.imageCounts()->formed);
      // Membership is checked in one direction only: each shown image must belong to the task. A
      // task image that the construction lacks is caught by the count compared above.
      for (const Point& shown : record.ShownImages(run.scene)) {
        bool among = false;
        for (const TaskImage& image : task.images)
          among = among || SameImage(scene, image.at, shown);
        EXPECT_TRUE(among) << TaskArguments(task);
      }
    }
  }
}

TEST(ExerciseCheck, MatchesNearestPairsFirstWithinTheTolerance) {
  const Task task =
      FindTask(TaskKind::AllImages, [](const Task& t) { return t.images.size() >= 4; });
  const std::vector<Point> right = Places(task);
  // The tolerance is the larger of 3 % of the point's distance from the vertex and 6 screen pixels
  // turned into picture units. At 150 units the first is 4.5, so 6 wins at scale 1; at scale 0.5
  // the pixels become 6 / 0.5 = 12.
  const double tolerance = MatchTolerance(task, 1);
  EXPECT_EQ(tolerance, 6) << "6 pixels beat 3 % of at most 150 units";
  EXPECT_EQ(MatchTolerance(task, 0.5), 12) << "6 screen pixels at half size";

  // Every image found, in any order.
  std::vector<Point> reversed(right.rbegin(), right.rend());
  TaskCheck check = CheckAnswer(task, reversed, std::nullopt, 1);
  EXPECT_EQ(check.right, check.asked);
  EXPECT_TRUE(check.missed.empty());
  EXPECT_EQ(check.summary, std::to_string(check.asked) + " von " + std::to_string(check.asked) +
                               " Bildern richtig.");

  // At the edge of the tolerance, and just beyond.
  const Point image = right[0];
  // The factors give offsets of 5.994 and 6.006 units, close to the limit of 6 but not on it,
  // where rounding could decide either way. One goes along x and the other along y, so both axes
  // are tried.
  const std::vector<Point> inside = {{image.x + tolerance * 0.999, image.y}};
  const std::vector<Point> outside = {{image.x, image.y + tolerance * 1.001}};
  EXPECT_TRUE(CheckAnswer(task, inside, std::nullopt, 1).markers[0].right);
  const TaskCheck beyond = CheckAnswer(task, outside, std::nullopt, 1);
  EXPECT_FALSE(beyond.markers[0].right);
  EXPECT_EQ(beyond.markers[0].image, 0u) << "meant for the image beside it";

  // A marker far off does not take the image another marker sits on.
  const std::vector<Point> two = {{image.x + 2 * tolerance, image.y}, image};
  // The stray marker, 12 units off, comes first in the list, so a check that handed out images in
  // input order could give it the image that the exact second marker deserves.
  const TaskCheck pair = CheckAnswer(task, two, std::nullopt, 1);
  EXPECT_FALSE(pair.markers[0].right);
  EXPECT_TRUE(pair.markers[1].right);
  EXPECT_EQ(pair.right, 1);
  EXPECT_EQ(pair.missed.size(), right.size() - 1);
}

// A model of the check apart from the code: the images by the law of reflection in polar
// angles about the vertex (mirror 1 at 0 degrees, mirror 2 at the angle; an image forms while
// the one before lies strictly on the mirror's opening side), and a marker set scored as the
// number of images with a marker within the tolerance, each image once.
struct PolarImages {
  Point vertex;
  // One radius serves all images, since reflection in a line through the vertex keeps the distance
  // from the vertex.
  double radius;
  std::vector<Point> images;
};

PolarImages ModelImages(const Scene& scene) {
  const double degree = M_PI / 180;
  const double alpha = scene.Winkel;
  const double dx = scene.Punkt.x - scene.Scheitel.x, dy = scene.Scheitel.y - scene.Punkt.y;
  PolarImages model{scene.Scheitel, std::hypot(dx, dy), {}};
  const double theta = std::atan2(dy, dx) / degree;
  // Chain 1 starts at mirror 1, chain 2 at mirror 2, and both start from the point itself. With an
  // angle of 72 and the point at 50 degrees, chain 1 gives -50 and 194, then stops because 194 is
  // behind mirror 1. Chain 2 gives 94, -94 and 238, then stops likewise: five images in all.
  for (int chain = 1; chain <= 2; ++chain) {
    double phi = theta;
    for (int k = 1; k <= kMaxReflections; ++k) {
      // The mirrors alternate: chain 1 uses mirror 1 at odd steps, chain 2 at even steps.
      const bool first = (k % 2 == 1) == (chain == 1);
      const double mirror = first ? 0 : alpha;
      // Signed angle from the mirror, brought into -180 to 180. Without this, 194 degrees would
      // look as if it were in front of mirror 1, while its remainder of -166 shows it behind.
      const double side = std::remainder(phi - mirror, 360.0);
      // The opening side is positive for mirror 1 and negative for mirror 2. The margin of 1e-7
      // degrees counts a position on the mirror line or its extension as not in front, so rounding
      // cannot add an image there.
      if (first ? !(side > 1e-7 && side < 180 - 1e-7) : !(side < -1e-7 && side > -180 + 1e-7))
        break;
      phi = 2 * mirror - phi;
      const Point at{scene.Scheitel.x + model.radius * std::cos(phi * degree),
                     scene.Scheitel.y - model.radius * std::sin(phi * degree)};
      // Both chains can end on the same place, which counts as one image. With an angle of 60 and
      // the point at 20, chain 1 ends at -140 and chain 2 at 220, the same direction, leaving five
      // images rather than six.
      bool twin = false;
      for (const Point p : model.images) twin = twin || std::hypot(p.x - at.x, p.y - at.y) < 1e-6;
      if (!twin) model.images.push_back(at);
    }
  }
  return model;
}

// Counts images rather than markers, so several markers on one image score once. One marker
// between two close images would count for both, so callers must use it only where images lie far
// enough apart. The tolerance of 6 holds for scale 1.
int ModelRight(const PolarImages& model, const std::vector<Point>& markers) {
  const double tolerance = std::max(0.03 * model.radius, 6.0);
  int right = 0;
  for (const Point image : model.images) {
    right += std::any_of(markers.begin(), markers.end(), [&](Point m) {
      return std::hypot(m.x - image.x, m.y - image.y) <= tolerance;
    });
  }
  return right;
}

TEST(ExerciseCheck, AgreesWithAModelOfItsOwn) {
  const char* const kTwice =
      "Auf diesem Bild liegt schon eine Marke: Jedes Bild zählt nur einmal, die anderen Bilder "
      "liegen woanders.";
  int checked = 0;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    const Task task = MakeTask(TaskKind::AllImages, seed);
    SCOPED_TRACE(TaskArguments(task));
    const PolarImages model = ModelImages(TaskScene(task));
    // Equal sizes, together with each model image lying within 1e-6 of a task image, make the two
    // sets agree; either check alone would let extra or missing images through.
    ASSERT_EQ(task.images.size(), model.images.size());
    for (const Point image : model.images) {
      EXPECT_TRUE(std::any_of(task.images.begin(), task.images.end(), [&](const TaskImage& t) {
        return std::hypot(t.at.x - image.x, t.at.y - image.y) < 1e-6;
      }));
    }
    // The model's scoring needs images farther apart than two tolerances and a nudge.
    const double apart = 2 * std::max(0.03 * model.radius, 6.0) + 3;
    bool close = false;
    for (std::size_t i = 0; i < model.images.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        const Point p = model.images[i], q = model.images[j];
        close = close || std::hypot(p.x - q.x, p.y - q.y) < apart;
      }
    }
    if (close) continue;
    ++checked;
    const Point a = model.images[0];
    // Well inside the tolerance of the first image but not exactly on it, so the exact marker is
    // nearer and takes the image, leaving this one as the duplicate.
    const Point nudged{a.x + 2, a.y - 1};
    const struct {
      const char* what;
      std::vector<Point> markers;
      std::size_t duplicates;  // markers at the end that sit on an image found before
    } cases[] = {
        {"every image", model.images, 0},
        {"two markers on one image", {a, nudged}, 1},
        {"three markers on one image", {a, nudged, {a.x - 1, a.y + 2}}, 2},
        {"every image and one of them again",
         [&] {
           std::vector<Point> all = model.images;
           all.push_back(nudged);
           return all;
         }(),
         1},
        {"none", {}, 0},
    };
    for (const auto& c : cases) {
      const TaskCheck check = CheckAnswer(task, c.markers, std::nullopt, 1);
      EXPECT_EQ(check.right, ModelRight(model, c.markers)) << c.what;
      EXPECT_EQ(check.missed.size(), model.images.size() - static_cast<std::size_t>(check.right))
          << c.what;
      // Walks only the trailing duplicates: with three markers and two duplicates it looks at
      // markers 1 and 2.
      for (std::size_t m = c.markers.size() - c.duplicates; m < c.markers.size(); ++m) {
        EXPECT_FALSE(check.markers[m].right) << c.what << ", marker " << m;
        EXPECT_EQ(check.markers[m].hint, kTwice) << c.what << ", marker " << m;
      }
    }
  }
  // Scenes with close images are skipped, so this keeps the test from passing when hardly any were
  // compared.
  EXPECT_GT(checked, 10) << "tasks whose images lie apart";
}

// The typical wrong answers each get their hint.
TEST(ExerciseCheck, TypicalErrorsGetTheirHints) {
  // The mirror is fixed because the expected hint below names mirror 2 as the wrong one and mirror
  // 1 as the one asked for.
  const Task one = FindTask(TaskKind::OneImage, [](const Task& t) { return t.mirror == 1; });
  const Scene oneScene = TaskScene(one);
  // Foot of the perpendicular from the point on mirror 1: the image "on the mirror".
  const Point onMirror{oneScene.Punkt.x, oneScene.Scheitel.y};
  const Point otherImage = ReflectPoint(oneScene.Punkt, oneScene.Scheitel, oneScene.B);
  // On the circle about the vertex, but turned: right distance, wrong direction.
  const Point image = one.images[0].at;
  // Turns the image by 0.5 radians, about 28.6 degrees, around the vertex. The distance stays
  // exact while the direction is clearly off.
  const double c = std::cos(0.5), s = std::sin(0.5);
  const Point turned{oneScene.Scheitel.x + c * (image.x - oneScene.Scheitel.x) -
                         s * (image.y - oneScene.Scheitel.y),
                     oneScene.Scheitel.y + s * (image.x - oneScene.Scheitel.x) +
                         c * (image.y - oneScene.Scheitel.y)};
  // At least 300 units from the vertex, twice the largest radius of 150, so no image can be near
  // it.
  const Point nowhere{oneScene.Scheitel.x + 5, oneScene.Scheitel.y - 300};

  // Needs a scene with at least one recorded place where an image fails to form, as the last case
  // puts its marker there.
  const Task all = FindTask(TaskKind::AllImages, [](const Task& t) { return !t.unformed.empty(); });
  const struct {
    const char* what;
    const Task& task;
    Point marker;
    const char* hint;
  } cases[] = {
      {"on the mirror", one, onMirror,
       "Das Bild liegt nicht auf dem Spiegel, sondern gleich weit dahinter, wie der Punkt davor "
       "liegt."},
      {"the other mirror's image", one, otherImage,
       "Das ist das Bild in Spiegel 2, gefragt ist Spiegel 1."},
      {"right distance, wrong angle", one, turned,
       "Der Abstand zum Scheitel stimmt, die Richtung nicht: Ein Bild liegt auf der Senkrechten "
       "vom Punkt (oder vom Bild davor) zum Spiegel, gleich weit dahinter."},
      {"nowhere", one, nowhere, "Hier liegt kein Bild."},
      {"near its image", one, Point{image.x + 13, image.y},
       "Knapp daneben: Das Bild liegt dort, wohin die rote Linie zeigt."},
      {"an image that does not form", all, all.unformed[0],
       "Dieses Bild entsteht nicht: Das Bild davor liegt hinter dem Spiegel, der es spiegeln "
       "müsste."},
  };
  // Each marker is checked alone, so no other marker can claim the image and change the hint. The
  // near miss sits 13 units off, more than twice the tolerance of 6, and must still be told which
  // image it was meant for.
  for (const auto& c : cases) {
    const std::vector<Point> markers = {c.marker};
    const TaskCheck check = CheckAnswer(c.task, markers, std::nullopt, 1);
    EXPECT_FALSE(check.markers[0].right) << c.what;
    EXPECT_EQ(check.markers[0].hint, c.hint) << c.what;
  }
}

TEST(ExerciseCheck, AForgottenSecondChainIsNamed) {
  // The task must have an image that counts as second chain; otherwise marking the first chain
  // would leave nothing to miss.
  const Task task = FindTask(TaskKind::AllImages, [](const Task& t) {
    for (const TaskImage& image : t.images) {
      if (image.chain == 2) return true;
    }
    return false;
  });
  std::vector<Point> firstChain;
  for (const TaskImage& image : task.images) {
    if (image.chain == 1) firstChain.push_back(image.at);
  }
  TaskCheck check = CheckAnswer(task, firstChain, std::nullopt, 1);
  // The loop below would pass without checking anything if nothing were missed.
  ASSERT_FALSE(check.missed.empty());
  for (const MissedImage& missed : check.missed) {
    EXPECT_EQ(task.images[missed.image].chain, 2);
    EXPECT_EQ(missed.hint,
              "Ein Bild der zweiten Folge fehlt: Spiegle den Punkt auch zuerst an Spiegel 2.");
  }
  // With a first-chain image missing too, the hint would blame the wrong thing.
  firstChain.pop_back();
  check = CheckAnswer(task, firstChain, std::nullopt, 1);
  for (const MissedImage& missed : check.missed) EXPECT_EQ(missed.hint, "");
}

TEST(ExerciseCheck, CountsByTheRuleWhereThePointMakesItDifferent) {
  // At 72 degrees off the bisector five images form; the rule says four.
  const Task task =
      FindTask(TaskKind::Count, [](const Task& t) { return t.scene.controls.winkel == "72"; });
  // The expected texts name five images, so a different scene should stop the test here. The rule
  // gives 360 / 72 - 1 = 4.
  ASSERT_EQ(task.images.size(), 5u);
  const struct {
    int count;
    bool right;
    const char* text;
  } cases[] = {
      {5, true, "Richtig, es entstehen 5 Bilder."},
      {4, false,
       "Die Regel 360° : α − 1 gibt hier 4, aber es entstehen 5 Bilder. Wie viele es sind, hängt "
       "auch davon ab, wo der Punkt steht."},
      {7, false, "Nicht 7: es entstehen 5 Bilder."},
  };
  // The three numbers are the true count, the rule's count and one that is neither, each with its
  // own text. No markers are given, so the number is judged apart from the places.
  for (const auto& c : cases) {
    const TaskCheck check = CheckAnswer(task, {}, c.count, 1);
    EXPECT_EQ(check.countRight, c.right) << c.count;
    EXPECT_EQ(check.countText, c.text);
  }
  EXPECT_FALSE(CheckAnswer(task, {}, std::nullopt, 1).countRight) << "no number given";
}

TEST(ExerciseCheck, ReadsMarkersWithEitherSeparator) {
  // A semicolon parts x from y and a space parts markers, which leaves the comma free to serve as
  // a decimal sign beside the point.
  EXPECT_EQ(ReadMarkers("1;2 3,5;4.25"), (std::vector<Point>{{1, 2}, {3.5, 4.25}}));
  EXPECT_EQ(ReadMarkers("  -1.5;0  "), (std::vector<Point>{{-1.5, 0}}));
  // Empty text is a valid answer with no markers, unlike the malformed texts below, which give no
  // list at all.
  EXPECT_EQ(ReadMarkers(""), std::vector<Point>{});
  // These cover a missing half, a comma where the semicolon belongs, letters, a third coordinate
  // and a number too large for a double.
  for (const char* bad : {"1;", ";2", "1,2", "a;b", "1;2;3", "1e999;0"}) {
    EXPECT_FALSE(ReadMarkers(bad)) << bad;
  }
}

// Compares only the start of each recorded operation, so calls are counted whatever their
// coordinates.
int Count(const std::vector<std::string>& ops, const std::string& start) {
  return static_cast<int>(std::count_if(
      ops.begin(), ops.end(), [&](const std::string& op) { return op.starts_with(start); }));
}

// Markers placed, taken, moved and removed by pixel, as pointer and keys do; the picture shows
// nothing of the answer before the check and everything after it.
TEST(ExerciseSession, MarkersPictureAndCheck) {
  const ViewTransform view{2, -100, -50, 515, 391};
  ExerciseSession session;
  session.Start(TaskKind::AllImages, 7);
  const std::size_t images = session.task().images.size();

  // Draws into a fresh list each time, so pictures taken at different stages can be compared by
  // length and content.
  const auto picture = [&] {
    std::vector<std::string> ops;
    RecordingCanvas canvas(ops);
    session.Draw(canvas, view);
    return ops;
  };
  const std::vector<std::string> empty = picture();
  EXPECT_EQ(Count(empty, "ellipse"), 2) << "the eye and the point only";

  // Press returns the index of the marker it placed or took. The third press is about 7.8 pixels
  // from the first, so it takes marker 0 and the list stays at two.
  EXPECT_EQ(session.Press(view, 100, 100), 0u);
  EXPECT_EQ(session.Press(view, 300, 200), 1u);
  EXPECT_EQ(session.Press(view, 105, 94), 0u) << "within the grab: takes the marker";
  EXPECT_EQ(session.markers().size(), 2u);
  session.MoveBy(0, view, 4, 0);
  EXPECT_EQ(session.MarkerAt(view, 104, 100), 0u);
  // Removing marker 0 moves the later one down, so the marker at (300, 200) is now index 0.
  // Indexes held from before a removal no longer fit.
  session.Remove(0);
  ASSERT_EQ(session.markers().size(), 1u);
  EXPECT_EQ(session.MarkerAt(view, 300, 200), 0u);
  const std::vector<std::string> placed = picture();
  EXPECT_EQ(Count(placed, "ellipse"), 2) << "a marker is a cross, and no image is shown";
  // One pen operation and a move plus a line for each of the two strokes make 1 + 2 * 2 = 5.
  EXPECT_EQ(placed.size(), empty.size() + 5) << "the cross's pen and two lines";

  // Every image found by pointer: solved once, and the answer is frozen.
  session.Remove(0);
  // A press near an existing marker takes that one instead of adding another, so this relies on
  // the images of seed 7 lying farther apart than the grab. The marker count compared below would
  // show a mix-up.
  for (const TaskImage& image : session.task().images) {
    session.Press(view, view.ToScreenX(image.at.x), view.ToScreenY(image.at.y));
  }
  const TaskCheck& check = session.Check(std::nullopt, view);
  EXPECT_EQ(check.right, static_cast<int>(images));
  EXPECT_EQ(session.solved(), 1);
  session.Check(std::nullopt, view);
  EXPECT_EQ(session.solved(), 1) << "checking again counts nothing";
  // After a check Press returns no index and adds nothing, until Start begins a new task.
  EXPECT_FALSE(session.Press(view, 10, 10));
  EXPECT_EQ(session.markers().size(), images);
  EXPECT_GT(Count(picture(), "ellipse"), 2 + static_cast<int>(images) - 1)
      << "the construction's virtual points are shown";

  // A new start clears the markers and the last check but keeps the solved count, which is still 1
  // below.
  session.Start(TaskKind::Count, 10);
  EXPECT_TRUE(session.markers().empty());
  EXPECT_FALSE(session.check());
  session.Check(5, view);
  EXPECT_EQ(session.solved(), 1) << "the right number without the places is not solved";
  EXPECT_EQ(session.check()->missed.size(), 5u);
}

// The chosen marker's frame, which both front ends show: about that marker and no other, and
// none for an index the markers do not reach (one removed meanwhile).
TEST(ExerciseSession, FramesTheChosenMarker) {
  ExerciseSession session;
  session.Start(TaskKind::AllImages, 7);
  const ViewTransform view = session.View(515, 391);
  session.Press(view, 100, 120);
  session.Press(view, 300, 200);
  const struct {
    const char* name;
    std::optional<std::size_t> chosen;
    std::vector<std::string> frame;
  } cases[] = {
      {"none", std::nullopt, {}},
      {"the second", 1, {"pen #005ac8 solid", "brush none", "rectangle 291 191 310 210"}},
      {"past the markers", 2, {}},
  };
  // The picture without a chosen marker is the baseline for all cases.
  std::vector<std::string> plain;
  RecordingCanvas plainCanvas(plain);
  session.Draw(plainCanvas, view);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ops;
    RecordingCanvas canvas(ops);
    session.Draw(canvas, view, c.chosen);
    // Must stop on a wrong length, because the comparisons below read as many operations as the
    // plain picture has and then step past them.
    ASSERT_EQ(ops.size(), plain.size() + c.frame.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), ops.begin())) << "the picture unchanged";
    // The frame has to come after everything else, so the tail of the recording is exactly its
    // operations, or empty when no marker is framed.
    EXPECT_EQ(std::vector<std::string>(ops.begin() + static_cast<std::ptrdiff_t>(plain.size()),
                                       ops.end()),
              c.frame);
  }
}

}  // namespace
}  // namespace spiegel
