// The exercise running in the picture: the pointer and the keys become the markers of the
// program's session, the bar's buttons its check and its tasks. The session decides; this only
// forwards and shows. The program knows that a task runs (it opens no scene then, and undo
// takes back markers).
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>

#include "exercise_session.h"
#include "program.h"
#include "view_transform.h"

class QKeyEvent;
class QMouseEvent;

namespace spiegel {

class ExerciseBar;
class PictureBox;

// A fixed seed for the first task, for tests and for a teacher who names a task.
inline constexpr char kSeedVariable[] = "SPIEGEL_AUFGABE_SEED";

class ExerciseMode : public QObject {
  Q_OBJECT

 public:
  ExerciseMode(Program& program, PictureBox& picture, ExerciseBar& bar, QObject* parent);

  bool active() const { return active_; }
  // A task of the bar's kind: from the variable's seed when it is set, else a random one.
  void start();
  void stop();

  const ExerciseSession& session() const { return program_.exercise(); }
  // After undo or redo gave the session other markers: none chosen, the task drawn again.
  void markersChanged();
  std::optional<std::size_t> selected() const { return selected_; }
  // The task's own view at the picture's current size.
  ViewTransform view() const;

 signals:
  // The task was drawn after a change of its markers, its check or the task itself.
  void markersShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void begin(std::uint32_t seed);
  void newTask();
  void check();
  void redraw();
  void press(const QMouseEvent& event);
  void move(const QMouseEvent& event);
  bool key(const QKeyEvent& event);
  void remove(std::size_t i);
  void select(std::optional<std::size_t> i);

  ExerciseSession& exercise() { return program_.exercise(); }

  Program& program_;
  PictureBox& picture_;
  ExerciseBar& bar_;
  bool active_ = false;
  std::optional<std::size_t> selected_;
  std::optional<std::size_t> dragged_;
};

}  // namespace spiegel
