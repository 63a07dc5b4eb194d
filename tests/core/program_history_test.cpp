// The program's history and its guard for opened scenes, through the calls both front ends
// make: runs, the options, colours, drags, views, files, links and the task's markers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program.h"
#include "scene_file.h"
#include "scene_link.h"

namespace spiegel {
namespace {

using Step = std::function<void(Program&)>;

// All controls but the angle keep their defaults, so two runs made through this differ in the
// angle alone.
RunControls WithAngle(const std::string& winkel) {
  RunControls controls;
  controls.winkel = winkel;
  return controls;
}

// The text is captured by value because the cases build their steps at registration and run them
// later. Draw's result is dropped, so the same step also serves for an angle that is refused, such
// as "x".
Step RunAt(const std::string& winkel) {
  return [winkel](Program& p) { p.Draw(WithAngle(winkel)); };
}
// Both ends are included: Runs(31, 160) makes 130 runs, each with an angle of its own and so each
// a change.
Step Runs(int from, int to) {
  return [from, to](Program& p) {
    for (int a = from; a <= to; ++a) p.Draw(WithAngle(std::to_string(a)));
  };
}
// More undos than the history holds may be asked for; the cases use that to reach the oldest
// entry.
Step Undo(int times = 1) {
  return [times](Program& p) {
    for (int i = 0; i < times; ++i) p.Undo();
  };
}
Step Redo() {
  return [](Program& p) { p.Redo(); };
}
// The options dialog taking a new x for the point, then a run.
Step PointX(const std::string& x) {
  return [x](Program& p) {
    // Starting from the program's present texts leaves the other options alone; only index 6, the
    // point's x, changes.
    OptionTexts texts = p.optionTexts();
    texts[6] = x;
    // A failed ASSERT leaves only this lambda, and the test goes on with the next step.
    ASSERT_TRUE(p.AcceptOptions(texts).ok);
  };
}
// The options dialog refusing a text it cannot read: the field keeps it as typed.
Step RefusedPointX(const std::string& x) {
  return [x](Program& p) {
    OptionTexts texts = p.optionTexts();
    texts[6] = x;
    ASSERT_FALSE(p.AcceptOptions(texts).ok);
  };
}
// A mouse drag of the point by (dx, dy) in `moves` steps, released with the run the page makes.
Step DragPoint(int dx, int dy, int moves) {
  return [=](Program& p) {
    const Scene& scene = p.run().scene;
    // The start pixels are taken once, before the first move, so the targets do not shift along
    // with the dragged point.
    const int x = p.view().ToScreenX(scene.PunktX), y = p.view().ToScreenY(scene.PunktY);
    ASSERT_EQ(p.BeginDrag(x, y, Pointer::Mouse, true, p.controls()), Handle::Punkt);
    // Multiplying before dividing makes the last move land exactly on (dx, dy), while the earlier
    // ones are cut towards zero: with dx = -40 and 12 moves, i = 1 gives -3 and i = 12 gives -40.
    for (int i = 1; i <= moves; ++i) p.MoveDrag(x + dx * i / moves, y + dy * i / moves, false);
    p.EndDrag();
    p.Draw(p.controls());
  };
}
Step Views() {
  return [](Program& p) {
    p.Navigate(NavStep::ZoomIn);
    p.Navigate(NavStep::Left);
    p.FitFigure();
    p.Draw(p.controls());
  };
}
Step Clear() {
  return [](Program& p) { p.ClearPicture(); };
}
Step Colour() {
  // The run repeats the current controls, so the new palette colour is the only change an entry
  // can come from.
  return [](Program& p) {
    p.SetPaletteColor(2, 1, 2, 3);
    p.Draw(p.controls());
  };
}

// The steps run in order on a new program; the fields from winkel on describe the state after the
// last step.
struct HistoryCase {
  const char* name;
  std::vector<Step> steps;
  std::string winkel;  // the program's angle afterwards
  std::string punktX;  // its option text for the point's x
  bool canUndo;
  bool canRedo;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HistoryCase.
void PrintTo(const HistoryCase& c, std::ostream* os) {
  *os << c.name;
}

class ProgramHistory : public testing::TestWithParam<HistoryCase> {};

TEST_P(ProgramHistory, TakesBackWhatTheScenesFileHolds) {
  const HistoryCase& c = GetParam();
  Program program;
  for (const Step& step : c.steps) step(program);
  EXPECT_EQ(program.controls().winkel, c.winkel);
  EXPECT_EQ(program.optionTexts()[6], c.punktX);
  EXPECT_EQ(program.CanUndo(), c.canUndo);
  EXPECT_EQ(program.CanRedo(), c.canRedo);
}

// The program starts with the angle 30 and the point's x at 300. Where undo skips the dropped
// entry, the runs at 50 and 60 and one undo lead to 50; the run at 70 discards 60, so the next
// undo gives 50 again, with 30 still behind it and 70 ahead. For the limit, 130 runs end at 160;
// 100 undos lead back to 60, and the other 50 of the 150 do nothing because the older entries are
// gone. One redo from there gives 61.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramHistory,
    testing::Values(
        HistoryCase{"nothing_changed", {}, "30", "300", false, false},
        HistoryCase{"the_start_values_run_again", {RunAt("30")}, "30", "300", false, false},
        HistoryCase{"a_run_with_a_new_angle", {RunAt("30"), RunAt("50")}, "50", "300", true, false},
        HistoryCase{"undo", {RunAt("30"), RunAt("50"), Undo()}, "30", "300", false, true},
        HistoryCase{"redo", {RunAt("50"), Undo(), Redo()}, "50", "300", true, false},
        HistoryCase{"undo_at_the_start_does_nothing", {Undo(3)}, "30", "300", false, false},
        HistoryCase{"a_change_after_undo_drops_redo",
                    {RunAt("50"), RunAt("60"), Undo(), RunAt("70")},
                    "70",
                    "300",
                    true,
                    false},
        HistoryCase{"after_that_undo_skips_the_dropped",
                    {RunAt("50"), RunAt("60"), Undo(), RunAt("70"), Undo()},
                    "50",
                    "300",
                    true,
                    true},
        HistoryCase{"the_same_run_twice_is_one_entry",
                    {RunAt("50"), RunAt("50"), Undo()},
                    "30",
                    "300",
                    false,
                    true},
        HistoryCase{
            "a_refused_run_is_none", {RunAt("50"), RunAt("x"), Undo()}, "30", "300", false, true},
        HistoryCase{"views_are_none", {RunAt("50"), Views(), Undo()}, "30", "300", false, true},
        HistoryCase{"clearing_is_none", {RunAt("50"), Clear(), Undo()}, "30", "300", false, true},
        HistoryCase{"the_options", {PointX("250"), Undo()}, "30", "300", false, true},
        HistoryCase{
            "the_options_redone", {PointX("250"), Undo(), Redo()}, "30", "250", true, false},
        HistoryCase{"a_colour", {Colour(), Undo()}, "30", "300", false, true},
        HistoryCase{"an_entry_with_a_refused_text_comes_back",
                    {RefusedPointX("abc"), RunAt("40"), RunAt("50"), Undo()},
                    "40",
                    "abc",
                    true,
                    true},
        HistoryCase{
            "a_drag_is_one_entry", {DragPoint(-40, 25, 12), Undo()}, "30", "300", false, true},
        HistoryCase{
            "a_drag_redone", {DragPoint(-40, 25, 12), Undo(), Redo()}, "30", "260", true, false},
        HistoryCase{"at_most_100_entries", {Runs(31, 160), Undo(150)}, "60", "300", false, true},
        HistoryCase{
            "the_newest_of_100", {Runs(31, 160), Undo(150), Redo()}, "61", "300", true, true}));

TEST(ProgramHistory, UndoRestoresTheSceneAndItsValues) {
  Program program;
  // A copy, not a reference: the drag changes the program's own scene, and the checks need the old
  // values.
  const Scene before = program.run().scene;
  DragPoint(-40, 25, 12)(program);
  // Without a real move the checks after the undo would hold even if it did nothing.
  ASSERT_NE(program.run().scene.PunktX, before.PunktX);
  EXPECT_EQ(program.Undo(), Undone::Scene);
  EXPECT_EQ(program.run().scene.PunktX, before.PunktX);
  EXPECT_EQ(program.run().scene.PunktY, before.PunktY);
  // The drag changes the option texts as well, x from 300 to 260, so undo has to bring them back
  // together with the scene.
  EXPECT_EQ(program.optionTexts(), DefaultOptionTexts());
  // Undo restores the scene, not the view the user chose since.
  program.Navigate(NavStep::ZoomIn);
  const double scale = program.view().scale;
  program.Redo();
  EXPECT_EQ(program.view().scale, scale);
}

// In a task, undo takes back the learner's markers, and only them.
struct MarkerCase {
  const char* name;
  // The steps get the view because markers are pressed and moved in screen pixels but kept in
  // scene coordinates.
  std::function<void(Program&, const ViewTransform&)> steps;
  std::size_t markers;
  bool canUndo;
  bool canRedo;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
  *os << c.name;
}

class TaskHistory : public testing::TestWithParam<MarkerCase> {};

TEST_P(TaskHistory, TakesBackMarkerActions) {
  const MarkerCase& c = GetParam();
  Program program;
  RunAt("50")(program);  // a scene entry the task must leave alone
  ASSERT_TRUE(program.StartTask("alle", 7));
  // The reference is held while the steps run, and one of them starts a second task, so exercise()
  // has to name the same object afterwards.
  ExerciseSession& session = program.exercise();
  const ViewTransform view = session.View(600, 400);
  c.steps(program, view);
  EXPECT_EQ(session.markers().size(), c.markers);
  EXPECT_EQ(program.CanUndo(), c.canUndo);
  EXPECT_EQ(program.CanRedo(), c.canRedo);
  EXPECT_EQ(program.controls().winkel, "50");
}

// In the first case both flags are false although the run at 50 left a scene entry: during a task
// they speak of the markers alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskHistory,
    testing::Values(MarkerCase{"none_yet", [](Program&, const ViewTransform&) {}, 0, false, false},
                    MarkerCase{"a_placed_marker",
                               [](Program& p, const ViewTransform& v) {
                                 p.exercise().Press(v, 100, 100);
                                 EXPECT_EQ(p.Undo(), Undone::Markers);
                               },
                               0, false, true},
                    MarkerCase{"two_placed_one_undone",
                               [](Program& p, const ViewTransform& v) {
                                 p.exercise().Press(v, 100, 100);
                                 // At 100 pixels from the first marker, this press places a second
                                 // one instead of taking the first.
                                 p.exercise().Press(v, 200, 100);
                                 p.Undo();
                               },
                               1, true, true},
                    MarkerCase{"placing_and_dragging_is_one_action",
                               [](Program& p, const ViewTransform& v) {
                                 // The ten moves from 110 to 200 belong to the placing, so a
                                 // single undo removes the marker rather than putting it back at
                                 // (100, 100).
                                 const auto i = *p.exercise().Press(v, 100, 100);
                                 for (int x = 110; x <= 200; x += 10)
                                   p.exercise().MoveTo(i, v, x, 120);
                                 p.Undo();
                               },
                               0, false, true},
                    MarkerCase{"a_later_drag_is_its_own",
                               [](Program& p, const ViewTransform& v) {
                                 const auto i = *p.exercise().Press(v, 100, 100);
                                 // A press on a marker returns its index and begins a new action.
                                 // The undo therefore takes back the moves and leaves the marker
                                 // where it was placed.
                                 ASSERT_EQ(p.exercise().Press(v, 100, 100),
                                           i);  // taken, not placed
                                 for (int x = 110; x <= 200; x += 10)
                                   p.exercise().MoveTo(i, v, x, 120);
                                 p.Undo();
                                 EXPECT_EQ(v.ToScreenX(p.exercise().markers()[0].x), 100);
                                 EXPECT_EQ(v.ToScreenY(p.exercise().markers()[0].y), 100);
                               },
                               1, true, true},
                    MarkerCase{"each_key_move_is_one",
                               [](Program& p, const ViewTransform& v) {
                                 p.exercise().Press(v, 100, 100);
                                 // Each call is an action of one pixel: x goes 100, 101, 102, and
                                 // one undo gives 101.
                                 p.exercise().MoveBy(0, v, 1, 0);
                                 p.exercise().MoveBy(0, v, 1, 0);
                                 p.Undo();
                                 EXPECT_EQ(v.ToScreenX(p.exercise().markers()[0].x), 101);
                               },
                               1, true, true},
                    MarkerCase{"a_removed_marker_comes_back",
                               [](Program& p, const ViewTransform& v) {
                                 p.exercise().Press(v, 100, 100);
                                 // The removal is an action after the placing. Once it is undone,
                                 // the placing can still be undone and the removal redone, so both
                                 // flags are true.
                                 p.exercise().Remove(0);
                                 p.Undo();
                               },
                               1, true, true},
                    MarkerCase{"a_checked_task_takes_nothing_back",
                               [](Program& p, const ViewTransform& v) {
                                 p.exercise().Press(v, 100, 100);
                                 // Checking closes the marker history in both directions; the
                                 // marker itself stays.
                                 p.exercise().Check(std::nullopt, v);
                                 EXPECT_EQ(p.Undo(), Undone::Nothing);
                               },
                               1, false, false},
                    MarkerCase{"a_new_task_starts_afresh",
                               [](Program& p, const ViewTransform& v) {
                                 p.exercise().Press(v, 100, 100);
                                 // The second task begins without an EndTask between them, and
                                 // neither the marker nor its undo entry is carried over.
                                 p.StartTask("alle", 8);
                               },
                               0, false, false}));

TEST(TaskHistory, TheScenesHistoryIsBackAfterTheTask) {
  Program program;
  RunAt("50")(program);
  program.StartTask("alle", 7);
  program.exercise().Press(program.exercise().View(600, 400), 100, 100);
  // The marker's placing has not been undone when the task ends, yet the next undo reaches the
  // scene's entry and goes from 50 to 30.
  program.EndTask();
  EXPECT_EQ(program.Undo(), Undone::Scene);
  EXPECT_EQ(program.controls().winkel, "30");
}

// Every way of opening a scene asks the same guard.
std::string FileText(const std::string& winkel, int anzahl) {
  // The other values keep their defaults, so a refusal can only come from the angle, the count or
  // the program's state.
  SceneFile file;
  file.controls.winkel = winkel;
  file.controls.anzahl = anzahl;
  return WriteSceneFile(file);
}
// `more` is put directly behind the scene's value, so it has to bring its own "&".
std::string Link(const std::string& winkel, int anzahl, const std::string& more = {}) {
  SceneFile file;
  file.controls.winkel = winkel;
  file.controls.anzahl = anzahl;
  return "#szene=" + SceneLinkValue(file) + more;
}

TEST(OpenGuard, NoSceneOpensWhileATaskRuns) {
  Program program;
  program.StartTask("alle", 3);
  const SceneResult file = program.OpenScene(FileText("45", 3), "stunde.spiegel");
  EXPECT_FALSE(file.ok);
  EXPECT_EQ(file.message,
            "Die Szene „stunde.spiegel“ wurde nicht geöffnet: Während einer Aufgabe öffnet das "
            "Programm keine Szene. Beenden Sie zuerst die Aufgabe.");
  const LinkResult link = program.OpenLink(Link("45", 3));
  EXPECT_FALSE(link.opened.ok);
  EXPECT_THAT(link.opened.message, testing::StartsWith("Der Link wurde nicht geöffnet: Während"));
  // An entry of the page's history that the page would restore says the link's words.
  EXPECT_EQ(program.LinkRefusalInTask(), link.opened.message);
  EXPECT_EQ(program.controls().winkel, "30");
  EXPECT_FALSE(program.CanUndo());
  program.EndTask();
  EXPECT_EQ(program.LinkRefusalInTask(), "") << "without a task nothing is refused";
  // The same text and name open once the task has ended, so the task alone was the reason for the
  // refusal.
  EXPECT_TRUE(program.OpenScene(FileText("45", 3), "stunde.spiegel").ok);
  EXPECT_EQ(program.controls().winkel, "45");
  EXPECT_TRUE(program.CanUndo()) << "an opened file is an entry";
}

// The message holds only the part that file and link have in common; the test puts the opening
// words of each before it.
struct LockCase {
  const char* name;
  std::string winkel;
  int anzahl;
  std::string message;  // empty: opened
};

void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.name;
}

class OpenUnderLocks : public testing::TestWithParam<LockCase> {};

TEST_P(OpenUnderLocks, RefusesWhatChangesALockedValue) {
  const LockCase& c = GetParam();
  Program program;
  // This link sets both values and locks them; the locks then apply to what is opened after it.
  ASSERT_TRUE(program.OpenLink(Link("40", 2, "&sperre=winkel,anzahl")).opened.ok);
  const SceneResult file = program.OpenScene(FileText(c.winkel, c.anzahl), "a.spiegel");
  // This link has no `sperre` of its own, so a refusal here rests on the locks the first link left
  // in force.
  const LinkResult link = program.OpenLink(Link(c.winkel, c.anzahl));
  if (c.message.empty()) {
    EXPECT_TRUE(file.ok) << file.message;
    EXPECT_TRUE(link.opened.ok) << link.opened.message;
  } else {
    EXPECT_EQ(file.message, "Die Szene „a.spiegel“ wurde nicht geöffnet: " + c.message);
    EXPECT_EQ(link.opened.message, "Der Link wurde nicht geöffnet: " + c.message);
    EXPECT_EQ(program.controls().winkel, "40");
    EXPECT_EQ(program.controls().anzahl, 2);
  }
}

// "40.0" opens against a locked "40", so angles are compared by value and not as texts. If both
// values differ, one message names both, the angle first.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenUnderLocks,
    testing::Values(
        LockCase{"the_same_values", "40", 2, ""},
        LockCase{"the_same_angle_written_otherwise", "40.0", 2, ""},
        LockCase{"another_angle", "45", 2, "Die Szene würde gesperrte Werte ändern (Winkel)."},
        LockCase{"another_count", "40", 3, "Die Szene würde gesperrte Werte ändern (Anzahl)."},
        LockCase{"both", "60", 5, "Die Szene würde gesperrte Werte ändern (Winkel, Anzahl)."}));

}  // namespace
}  // namespace spiegel
