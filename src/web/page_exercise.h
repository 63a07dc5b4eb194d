// The exercise "Aufgabe" for the page: the program's session in the task's view at the
// picture's size, and its picture as drawing operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "exercise_session.h"
#include "program.h"
#include "recording_canvas.h"
#include "view_transform.h"

namespace spiegel {

class PageExercise {
 public:
  explicit PageExercise(Program& program) : program_(program) {}

  // False for a word that names no kind: nothing changes.
  bool Start(const std::string& kindWord, std::uint32_t seed) {
    return program_.StartTask(kindWord, seed);
  }
  void End() { program_.EndTask(); }
  bool started() const { return program_.taskStarted(); }

  void SetPictureSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  ViewTransform View() const { return session().View(width_, height_); }

  ExerciseSession& session() { return program_.exercise(); }
  const ExerciseSession& session() const { return program_.exercise(); }
  bool HasMarker(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < session().markers().size();
  }

  // The session's picture with the chosen marker framed (-1: none), from a known pen and brush.
  std::vector<std::string> Picture(int chosen) const {
    std::vector<std::string> ops;
    RecordingCanvas canvas(ops);
    canvas.SetPen({});
    canvas.SetBrush({});
    session().Draw(canvas, View(),
                   chosen >= 0 ? std::optional(static_cast<std::size_t>(chosen)) : std::nullopt);
    return ops;
  }

 private:
  Program& program_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace spiegel
