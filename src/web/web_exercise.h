// The exercise "Aufgabe" for the page: one core session in the task's view at the picture's
// size, its texts as the desktop's bar shows them, and its picture as drawing operations.
// Plain C++; bindings.cpp hands it to JavaScript.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "exercise_session.h"
#include "recording_canvas.h"
#include "view_transform.h"

namespace spiegel {

class WebExercise {
 public:
  // False for a word that names no kind: nothing changes.
  bool Start(const std::string& kindWord, std::uint32_t seed) {
    const auto kind = TaskKindFromWord(kindWord);
    if (!kind) return false;
    session_.Start(*kind, seed);
    started_ = true;
    return true;
  }
  bool started() const { return started_; }

  void SetPictureSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  ViewTransform View() const { return session_.View(width_, height_); }

  ExerciseSession& session() { return session_; }
  const ExerciseSession& session() const { return session_; }
  bool HasMarker(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < session_.markers().size();
  }

  // The session's picture with the chosen marker framed (-1: none), from a known pen and brush.
  std::vector<std::string> Picture(int chosen) const {
    std::vector<std::string> ops;
    RecordingCanvas canvas(ops);
    canvas.SetPen({});
    canvas.SetBrush({});
    session_.Draw(canvas, View(),
                  chosen >= 0 ? std::optional(static_cast<std::size_t>(chosen)) : std::nullopt);
    return ops;
  }

 private:
  ExerciseSession session_;
  bool started_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace spiegel
