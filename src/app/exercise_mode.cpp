/*
 * Runs an exercise on the picture: an event filter turns mouse and key input into marker changes
 * in the session, and redraw shows the result. While active_ is set the filter keeps the input it
 * handles from the picture and from filters installed earlier; otherwise it lets everything
 * through. selected_ and dragged_ are indexes into the session's markers, so they are dropped
 * whenever a task starts or ends, is checked, or its markers are removed or replaced.
 */
#include "exercise_mode.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app_error.h"
#include "exercise_bar.h"
#include "picture_box.h"

namespace spiegel {

namespace {

// Small numbers, so that a teacher can read one out.
std::uint32_t RandomSeed() {
  // The upper bound is excluded, so the numbers run from 1 to 99999.
  return QRandomGenerator::global()->bounded(1u, 100000u);
}

// Accepts the variable only if the whole text is a decimal number that fits 32 bits: "42" gives
// 42, while "42a", "-1" and an empty text count as not set.
std::optional<std::uint32_t> SeedFromEnvironment() {
  const char* text = std::getenv(kSeedVariable);
  if (!text) return std::nullopt;
  const std::string_view digits(text);
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return seed;
}

}  // namespace

ExerciseMode::ExerciseMode(Program& program, PictureBox& picture, ExerciseBar& bar, QObject* parent)
    : QObject(parent), program_(program), picture_(picture), bar_(bar) {
  // Installed after the figure drag, so it sees the picture's events first and keeps them.
  picture_.installEventFilter(this);
  // Another kind keeps the task's number, so the same seed is used for the new kind.
  connect(&bar_, &ExerciseBar::kindChosen, this,
          [this] { HandleErrors(&picture_, [this] { begin(exercise().task().seed); }); });
  connect(&bar_, &ExerciseBar::newTaskAsked, this,
          [this] { HandleErrors(&picture_, [this] { newTask(); }); });
  connect(&bar_, &ExerciseBar::removeAsked, this, [this] {
    HandleErrors(&picture_, [this] {
      if (selected_) remove(*selected_);
    });
  });
  connect(&bar_, &ExerciseBar::checkAsked, this,
          [this] { HandleErrors(&picture_, [this] { check(); }); });
}

// Worked out afresh from the picture's current size on each call, so hits and drawing agree after
// a resize.
ViewTransform ExerciseMode::view() const {
  return session().View(picture_.width(), picture_.height());
}

// active_ must be set first, because begin returns at once without it. A seed from the environment
// fixes only the first task after each start; newTask draws random ones.
void ExerciseMode::start() {
  active_ = true;
  begin(SeedFromEnvironment().value_or(RandomSeed()));
}

void ExerciseMode::stop() {
  program_.EndTask();
  active_ = false;
  selected_.reset();
  dragged_.reset();
}

// The session changes first: if the task is refused, the exception leaves the selection and the
// bar as they were.
void ExerciseMode::begin(std::uint32_t seed) {
  if (!active_) return;  // the bar's kind is read when a task starts
  if (!program_.StartTask(std::string(TaskKindWord(bar_.kind())), seed)) {
    throw std::logic_error("a task kind without its word");
  }
  selected_.reset();
  dragged_.reset();
  bar_.showTask(exercise().task());
  picture_.setAccessibleDescription(QString::fromStdString(exercise().task().question));
  redraw();
}

// Draws again until the number differs, so the button does not bring the same task back.
void ExerciseMode::newTask() {
  std::uint32_t seed = RandomSeed();
  while (seed == exercise().task().seed) seed = RandomSeed();
  begin(seed);
}

// Only a counting task passes the field's number; for the others it is hidden and its value means
// nothing. The selection goes before redraw, which would otherwise still draw it.
void ExerciseMode::check() {
  const auto count =
      bar_.kind() == TaskKind::Count ? std::optional<int>(bar_.count()) : std::nullopt;
  const TaskCheck& result = exercise().Check(count, view());
  selected_.reset();
  dragged_.reset();
  bar_.showCheck(result);
  bar_.showSolved(exercise().solved());
  picture_.setAccessibleDescription(
      QString::fromStdString(exercise().task().question + " " + result.summary));
  redraw();
}

// markersShown is emitted last, when the picture and the remove button already show the new state.
void ExerciseMode::redraw() {
  const ViewTransform view = this->view();
  picture_.paint([&](Canvas& canvas) { exercise().Draw(canvas, view, selected_); });
  // Every change of the chosen marker or the check ends here.
  bar_.showRemovable(selected_ && !exercise().check());
  emit markersShown();
}

// For a marker list changed from outside: the old indexes may now mean other markers, so both are
// dropped.
void ExerciseMode::markersChanged() {
  selected_.reset();
  dragged_.reset();
  redraw();
}

void ExerciseMode::select(std::optional<std::size_t> i) {
  selected_ = i;
  redraw();
}

// Removing a marker can shift the ones after it, so both indexes go, even if they meant another
// marker.
void ExerciseMode::remove(std::size_t i) {
  exercise().Remove(i);
  selected_.reset();
  dragged_.reset();
  redraw();
}

bool ExerciseMode::eventFilter(QObject* watched, QEvent* event) {
  if (!active_ || watched != &picture_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a quick pair as a double click; without this case that press
    // would be lost.
    case QEvent::MouseButtonDblClick:
      picture_.setFocus(Qt::MouseFocusReason);
      HandleErrors(&picture_, [&] { press(static_cast<QMouseEvent&>(*event)); });
      return true;
    case QEvent::MouseMove:
      HandleErrors(&picture_, [&] { move(static_cast<QMouseEvent&>(*event)); });
      return true;
    case QEvent::MouseButtonRelease:
      // Only the left button ends a drag; releasing another one during it changes nothing.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) dragged_.reset();
      return true;
    case QEvent::Wheel:
      return true;
    case QEvent::KeyPress: {
      // Stays false if the handler fails, so the key then travels on as unused.
      bool used = false;
      HandleErrors(&picture_, [&] { used = key(static_cast<QKeyEvent&>(*event)); });
      return used;
    }
    case QEvent::Resize:
      // The view follows the picture's new size.
      HandleErrors(&picture_, [this] { redraw(); });
      return false;
    default:
      return false;
  }
}

void ExerciseMode::press(const QMouseEvent& event) {
  const QPoint pos = event.position().toPoint();
  if (event.button() == Qt::LeftButton) {
    // A press that yields no marker ends any drag but leaves the selection alone.
    dragged_ = exercise().Press(view(), pos.x(), pos.y());
    if (dragged_) select(dragged_);
  } else if (event.button() == Qt::RightButton) {
    if (exercise().check()) return;
    if (const auto at = exercise().MarkerAt(view(), pos.x(), pos.y())) remove(*at);
  }
}

void ExerciseMode::move(const QMouseEvent& event) {
  if (!dragged_) return;
  if (!(event.buttons() & Qt::LeftButton)) {  // the release went elsewhere
    dragged_.reset();
    return;
  }
  const QPoint pos = event.position().toPoint();
  exercise().MoveTo(*dragged_, view(), pos.x(), pos.y());
  redraw();
}

// Returns whether the key is used up; false hands it on to the picture and the usual focus
// handling.
bool ExerciseMode::key(const QKeyEvent& event) {
  const std::size_t n = exercise().markers().size();
  const int step = event.modifiers() & Qt::ShiftModifier ? 10 : 1;
  auto moveBy = [&](int dx, int dy) {
    if (selected_) {
      exercise().MoveBy(*selected_, view(), dx, dy);
      redraw();
    }
    return true;  // the view stays as the task set it
  };
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The keyboard's way to place a marker: a press at the picture's centre, at (257, 195) for
      // 515 by 391. It selects the marker but starts no drag.
      if (const auto placed =
              exercise().Press(view(), picture_.width() / 2, picture_.height() / 2)) {
        select(placed);
      }
      return true;
    case Qt::Key_Left:
      return moveBy(-step, 0);
    case Qt::Key_Right:
      return moveBy(step, 0);
    case Qt::Key_Up:
      return moveBy(0, -step);
    case Qt::Key_Down:
      return moveBy(0, step);
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      if (selected_) remove(*selected_);
      return true;
    case Qt::Key_Tab:
      // Past the last marker the focus leaves the picture, as Tab does elsewhere.
      if (exercise().check() || n == 0 || selected_ == n - 1) {
        if (selected_) select(std::nullopt);
        return false;
      }
      // With three markers Tab goes from none to 0, 1, 2 and then out. The test for n == 0 above
      // must come before n - 1, which would wrap around for an empty list.
      select(selected_ ? *selected_ + 1 : 0);
      return true;
    case Qt::Key_Backtab:
      // The mirror of Tab: from none to the last marker, down to 0, then out. Leaving clears the
      // selection, so coming back starts at an end again.
      if (exercise().check() || n == 0 || selected_ == 0) {
        if (selected_) select(std::nullopt);
        return false;
      }
      select(selected_ ? *selected_ - 1 : n - 1);
      return true;
    // Used up without effect, like the wheel, so the picture never sees them during an exercise.
    case Qt::Key_Plus:
    case Qt::Key_Minus:
      return true;
    default:
      return false;
  }
}

}  // namespace spiegel
