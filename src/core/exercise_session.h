// The exercise mode as both front ends run it: the task, the learner's markers (placed, moved
// and removed by pointer or keys), the check, and the picture of each state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "canvas.h"
#include "exercise_check.h"
#include "undo_history.h"
#include "view_transform.h"

namespace spiegel {

// How near (in pixels) a press must be to a marker to take it rather than place a new one.
inline constexpr int kMarkerGrab = 10;

class ExerciseSession {
 public:
  // A new task; the markers and the check go, the count of solved tasks stays.
  void Start(TaskKind kind, std::uint32_t seed);

  const Task& task() const { return task_; }
  const std::vector<Point>& markers() const { return markers_; }
  const std::optional<TaskCheck>& check() const { return check_; }
  // The task's own view (its scale and pan) in a picture of width × height pixels.
  ViewTransform View(int width, int height) const;
  // Tasks solved in this sitting: every image found (and, when asked, the right number).
  int solved() const { return solved_; }

  // The marker at picture pixel (x, y), the nearest within kMarkerGrab.
  std::optional<std::size_t> MarkerAt(const ViewTransform& view, int x, int y) const;
  // A press at (x, y): takes the marker there or places a new one; returns its index. A task
  // already checked takes no markers.
  std::optional<std::size_t> Press(const ViewTransform& view, int x, int y);
  // Moves marker i to pixel (x, y) (a drag), or by (dx, dy) pixels (the arrow keys).
  void MoveTo(std::size_t i, const ViewTransform& view, int x, int y);
  void MoveBy(std::size_t i, const ViewTransform& view, int dx, int dy);
  void Remove(std::size_t i);

  // The learner's marker actions (place, move, remove), each one entry: a drag from its press
  // to its release is one. A checked task takes none back.
  bool CanUndo() const;
  bool CanRedo() const;
  bool Undo();
  bool Redo();

  // Checks the markers (and for a Count task the number) at the view's scale.
  const TaskCheck& Check(std::optional<int> count, const ViewTransform& view);

  // Before the check the mirrors, the eye, the point and the markers; after it the whole
  // "Alle Bilder" construction, the markers green or red (a thin line from a wrong one to the
  // image it was matched to) and the missed images circled. The chosen marker gets a frame; an
  // index past the markers frames none.
  void Draw(Canvas& canvas, const ViewTransform& view,
            std::optional<std::size_t> chosen = std::nullopt) const;

 private:
  void DrawPicture(Canvas& canvas, const ViewTransform& view) const;

  Task task_;
  std::vector<Point> markers_;
  std::optional<TaskCheck> check_;
  int solved_ = 0;
  UndoHistory<std::vector<Point>> history_;
  bool dragEntryOpen_ = false;  // the moves since the last press continue the last entry
};

}  // namespace spiegel
