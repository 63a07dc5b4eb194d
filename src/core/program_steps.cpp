// The steps of the last run for the page's step bar: plain values and drawing operations; the
// steps, their pictures, their lines and what a click picks are the run record's.
#include <stdexcept>

#include "program.h"
#include "recording_canvas.h"

namespace spiegel {

namespace {

std::size_t StepNumber(int k) {
  if (k < 0) throw std::out_of_range("no such step");
  return static_cast<std::size_t>(k);
}

}  // namespace

std::vector<StepInfo> Program::Steps() const {
  std::vector<StepInfo> steps;
  steps.reserve(results_.steps().size());
  for (const ConstructionStep& step : results_.steps()) {
    steps.push_back({step.caption, static_cast<int>(step.lineEnd - step.lineBegin)});
  }
  return steps;
}

StepLines Program::LinesOfStep(int k) const {
  const auto first = results_.StepLinesIn(log_, StepNumber(k));
  const ConstructionStep& step = results_.steps()[static_cast<std::size_t>(k) - 1];
  return {first ? static_cast<int>(*first) : -1, static_cast<int>(step.lineEnd - step.lineBegin)};
}

// Starts with the picture's pen, as the page's picture does, and leaves the picture's canvas
// with the pen the page ends with.
std::vector<std::string> Program::Replayed(const std::function<void(Canvas&)>& draw) {
  std::vector<std::string> ops;
  RecordingCanvas canvas(ops);
  canvas.SetPen(canvas_.pen());
  draw(canvas);
  canvas_.SetPen(canvas.pen());
  ops_.clear();
  return ops;
}

std::vector<std::string> Program::StepPicture(int k) {
  const std::size_t step = StepNumber(k);
  return Replayed([&](Canvas& canvas) { results_.DrawStep(step, canvas); });
}

std::vector<std::string> Program::WholePicture() {
  return Replayed([&](Canvas& canvas) { results_.DrawWhole(canvas); });
}

int Program::StepAt(int upTo, int x, int y) const {
  return static_cast<int>(results_.StepAt(StepNumber(upTo), x, y));
}

}  // namespace spiegel
