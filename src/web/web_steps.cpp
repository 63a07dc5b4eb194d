// The steps of the last run for the page's step bar: plain values and drawing operations; the
// steps, their pictures and what a click picks are the core's.
#include <stdexcept>

#include "recording_canvas.h"
#include "step_picture.h"
#include "web_program.h"

namespace spiegel {

std::vector<StepInfo> WebProgram::Steps() const {
  std::vector<StepInfo> steps;
  steps.reserve(steps_.size());
  for (const ConstructionStep& step : steps_) {
    steps.push_back({step.caption, static_cast<int>(step.lineEnd - step.lineBegin)});
  }
  return steps;
}

StepLines WebProgram::LinesOfStep(int k) const {
  if (k < 1 || static_cast<std::size_t>(k) > steps_.size()) {
    throw std::out_of_range("no such step");
  }
  const ConstructionStep& step = steps_[k - 1];
  StepLines lines;
  lines.count = static_cast<int>(step.lineEnd - step.lineBegin);
  if (lines.count == 0 || step.lineEnd > stepLines_.size()) return lines;
  for (std::size_t i = step.lineBegin; i < step.lineEnd; ++i) {
    if (log_.Count() <= stepLogFirst_ + i || log_.Line(stepLogFirst_ + i) != stepLines_[i]) {
      return lines;
    }
  }
  lines.first = static_cast<int>(stepLogFirst_ + step.lineBegin);
  return lines;
}

// Starts with the picture's pen, as the page's picture does, and leaves the picture's canvas
// with the pen the page ends with.
std::vector<std::string> WebProgram::Replayed(const std::function<void(Canvas&)>& draw) {
  std::vector<std::string> ops;
  RecordingCanvas canvas(ops);
  canvas.SetPen(canvas_.pen());
  draw(canvas);
  canvas_.SetPen(canvas.pen());
  ops_.clear();
  return ops;
}

std::vector<std::string> WebProgram::StepPicture(int k) {
  if (k < 1 || static_cast<std::size_t>(k) > steps_.size()) {
    throw std::out_of_range("no such step");
  }
  return Replayed([&](Canvas& canvas) {
    DrawStepPicture(record_, steps_, static_cast<std::size_t>(k), canvas);
  });
}

std::vector<std::string> WebProgram::WholePicture() {
  return Replayed([&](Canvas& canvas) { record_.Replay(canvas); });
}

int WebProgram::StepAt(int upTo, int x, int y) const {
  if (upTo < 0 || static_cast<std::size_t>(upTo) > steps_.size()) {
    throw std::out_of_range("no such step");
  }
  return static_cast<int>(spiegel::StepAt(record_, steps_, static_cast<std::size_t>(upTo), x, y));
}

}  // namespace spiegel
