/*
 * Keeps one exercise going from task to check and draws it in either state. Pointer and key
 * actions change markers_ and enter the whole list in history_, while dragEntryOpen_ decides
 * whether a move amends the last entry or starts a new one. Once Check has filled check_, markers
 * and history are frozen until Start, so the verdicts keep matching the markers by index.
 */
#include "exercise_session.h"

#include <algorithm>
#include <cmath>

#include "construction_run.h"
#include "scene_file_run.h"

namespace spiegel {

namespace {

constexpr Color kMarkerColor = FromRgb(128, 0, 160);  // the learner's, before the check
constexpr Color kRight = FromRgb(0, 150, 0);
constexpr Color kWrong = FromRgb(220, 0, 0);
constexpr Color kMissed = FromRgb(230, 120, 0);
// Larger and bolder than the construction's markers, which the check draws under them.
constexpr int kCross = 8;  // half a marker's cross, in pixels
constexpr int kCrossWidth = 3;
constexpr int kMissRing = 11;  // the circle about a missed image
constexpr Color kChosen = FromRgb(0, 90, 200);
// One more than kCross, so the frame runs just outside the cross.
constexpr int kChosenFrame = 9;  // half the frame about the chosen marker

// The task's run in `view`, with the scene's own texts.
RunSettings TaskRun(const Task& task, const ViewTransform& view) {
  RunSettings current;
  AllocateImageStorage(current.scene);
  RunSettings run = RunFromFile(current, task.scene, {});
  // Set last, so the caller's scale, pan and size replace those the run came with.
  run.view = view;
  return run;
}

PixelPoint ToPixel(const ViewTransform& view, Point p) {
  return {view.ToScreenX(p.x), view.ToScreenY(p.y)};
}

void Line(Canvas& canvas, PixelPoint a, PixelPoint b) {
  canvas.MoveTo(a.x, a.y);
  canvas.LineTo(b.x, b.y);
}

void Cross(Canvas& canvas, PixelPoint at, Color color) {
  canvas.SetPen({color, PenStyle::Solid, kCrossWidth});
  Line(canvas, {at.x - kCross, at.y - kCross}, {at.x + kCross + 1, at.y + kCross + 1});
  Line(canvas, {at.x - kCross, at.y + kCross}, {at.x + kCross + 1, at.y - kCross - 1});
}

void Ring(Canvas& canvas, PixelPoint at, int radius, Color color) {
  canvas.SetPen({color, PenStyle::Solid, 2});
  // A clear brush leaves the construction inside the ring visible.
  canvas.SetBrush({kWhite, BrushStyle::Clear});
  canvas.Ellipse(at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
}

void Frame(Canvas& canvas, PixelPoint at) {
  canvas.SetPen({kChosen, PenStyle::Solid, 1});
  canvas.SetBrush({kWhite, BrushStyle::Clear});
  canvas.Rectangle(at.x - kChosenFrame, at.y - kChosenFrame, at.x + kChosenFrame + 1,
                   at.y + kChosenFrame + 1);
}

}  // namespace

ViewTransform ExerciseSession::View(int width, int height) const {
  return {task_.scene.scale, task_.scene.x0, task_.scene.y0, width, height};
}

void ExerciseSession::Start(TaskKind kind, std::uint32_t seed) {
  task_ = MakeTask(kind, seed);
  markers_.clear();
  check_.reset();
  history_.Reset({});
  dragEntryOpen_ = false;
}

std::optional<std::size_t> ExerciseSession::MarkerAt(const ViewTransform& view, int x,
                                                     int y) const {
  std::optional<std::size_t> found;
  // Measured in pixels, so the reach is the same at any scale. A marker exactly 10 pixels away
  // still counts, and of two equally near the later one wins, which is also drawn on top.
  double nearest = kMarkerGrab;
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    const PixelPoint p = ToPixel(view, markers_[i]);
    const double d = std::hypot(double(p.x) - x, double(p.y) - y);
    if (d <= nearest) nearest = d, found = i;
  }
  return found;
}

std::optional<std::size_t> ExerciseSession::Press(const ViewTransform& view, int x, int y) {
  if (check_) return std::nullopt;
  // Taking an existing marker records nothing yet; its first move opens the entry.
  dragEntryOpen_ = false;
  if (const auto taken = MarkerAt(view, x, y)) return taken;
  markers_.push_back({double(view.ToWorldX(x)), double(view.ToWorldY(y))});
  history_.Record(markers_);
  dragEntryOpen_ = true;  // a drag of the new marker is part of placing it
  return markers_.size() - 1;
}

// The moves of one drag, from its press on, are one entry.
void ExerciseSession::MoveTo(std::size_t i, const ViewTransform& view, int x, int y) {
  if (check_ || i >= markers_.size()) return;
  markers_[i] = {double(view.ToWorldX(x)), double(view.ToWorldY(y))};
  // After taking a marker, three moves make one Record and two Amends. If Record returns false the
  // entry stays closed, and the next move tries again.
  if (dragEntryOpen_) {
    history_.Amend(markers_);
  } else {
    dragEntryOpen_ = history_.Record(markers_);
  }
}

void ExerciseSession::MoveBy(std::size_t i, const ViewTransform& view, int dx, int dy) {
  if (check_ || i >= markers_.size()) return;
  // The step starts from the marker's pixel, not its world position, and each call is an entry of
  // its own.
  const PixelPoint p = ToPixel(view, markers_[i]);
  markers_[i] = {double(view.ToWorldX(p.x + dx)), double(view.ToWorldY(p.y + dy))};
  dragEntryOpen_ = false;
  history_.Record(markers_);
}

void ExerciseSession::Remove(std::size_t i) {
  if (check_ || i >= markers_.size()) return;
  // Markers behind i move down by one, so an index the caller holds may now name another marker or
  // none.
  markers_.erase(markers_.begin() + static_cast<std::ptrdiff_t>(i));
  dragEntryOpen_ = false;
  history_.Record(markers_);
}

bool ExerciseSession::CanUndo() const {
  return !check_ && history_.CanUndo();
}

bool ExerciseSession::CanRedo() const {
  return !check_ && history_.CanRedo();
}

bool ExerciseSession::Undo() {
  if (!CanUndo()) return false;
  markers_ = *history_.Undo();
  // Otherwise a following move would amend the entry just gone back to.
  dragEntryOpen_ = false;
  return true;
}

bool ExerciseSession::Redo() {
  if (!CanRedo()) return false;
  markers_ = *history_.Redo();
  dragEntryOpen_ = false;
  return true;
}

const TaskCheck& ExerciseSession::Check(std::optional<int> count, const ViewTransform& view) {
  // Only the first call judges; later ones return the same result whatever count and view they
  // bring, so a task adds to solved_ at most once.
  if (!check_) {
    check_ = CheckAnswer(task_, markers_, count, view.scale);
    const bool countFine = task_.kind != TaskKind::Count || check_->countRight.value_or(false);
    // A surplus marker has no image and is never right, so finding all images with one marker too
    // many does not solve the task.
    const bool clean = std::all_of(check_->markers.begin(), check_->markers.end(),
                                   [](const MarkerVerdict& v) { return v.right; });
    if (countFine && clean && check_->missed.empty()) ++solved_;
  }
  return *check_;
}

void ExerciseSession::Draw(Canvas& canvas, const ViewTransform& view,
                           std::optional<std::size_t> chosen) const {
  DrawPicture(canvas, view);
  if (chosen && *chosen < markers_.size()) Frame(canvas, ToPixel(view, markers_[*chosen]));
}

void ExerciseSession::DrawPicture(Canvas& canvas, const ViewTransform& view) const {
  RunSettings run = TaskRun(task_, view);
  if (!check_) {
    DrawSceneOnly(run, canvas, {});
    for (const Point& m : markers_) Cross(canvas, ToPixel(view, m), kMarkerColor);
    return;
  }
  // Swallows the run's messages, so that drawing the picture shows none.
  struct Quiet : MessageSink {
    void ShowMessage(std::string_view) override {}
  } quiet;
  DrawConstruction(run, canvas, nullptr, {}, quiet);
  for (const MissedImage& missed : check_->missed) {
    Ring(canvas, ToPixel(view, task_.images[missed.image].at), kMissRing, kMissed);
  }
  // Markers come after the rings, and each cross after its line, so the crosses stay on top.
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    const MarkerVerdict& verdict = check_->markers[i];
    const PixelPoint at = ToPixel(view, markers_[i]);
    // A surplus marker has no image to point to and gets only its red cross.
    if (!verdict.right && verdict.image) {
      canvas.SetPen({kWrong, PenStyle::Solid, 1});
      Line(canvas, at, ToPixel(view, task_.images[*verdict.image].at));
    }
    Cross(canvas, at, verdict.right ? kRight : kWrong);
  }
}

}  // namespace spiegel
