// A construction run cut into steps: one visible element each, with the drawing operations
// that draw it and the log lines that describe it, in the run's order.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "construction_element.h"
#include "construction_run.h"
#include "drawing_record.h"

namespace spiegel {

// Plain values: ranges into the run's drawing record and into the lines the run logged.
struct ConstructionStep {
  ConstructionElement element;
  std::size_t opBegin = 0, opEnd = 0;      // in the DrawingRecord of the run
  std::size_t lineBegin = 0, lineEnd = 0;  // counted from the run's first log line
  std::string caption;
};

// Passes every request on to `out` and notes where each element's drawing operations and log
// lines begin. `record` is the record the run draws into; its area must be the picture's, so
// that clearing the picture makes it forget the drawing before. Given to DrawConstruction as
// its watcher, it passes the requests on to the run's own output.
class StepRecorder : public OutputWatcher {
 public:
  explicit StepRecorder(const DrawingRecord& record) : record_(record) {}
  StepRecorder(ConstructionOutput& out, const DrawingRecord& record) : record_(record) {
    Watch(out);
  }

  void BeginElement(const ConstructionElement& element) override;
  void ClearPicture() override;
  void DrawMirrors(Point s, Point a, double angle) override { out().DrawMirrors(s, a, angle); }
  void DrawMarker(std::int32_t x, std::int32_t y, Color color) override {
    out().DrawMarker(x, y, color);
  }
  void DrawSegment(Point from, Point to, Color color, PenStyle style) override {
    out().DrawSegment(from, to, color, style);
  }
  void DrawRay(Point q, Point r, Point v, Color color) override { out().DrawRay(q, r, v, color); }
  // Every line the run writes counts, also one that a full log no longer takes.
  void LogPoint(std::string_view label, Point p) override {
    out().LogPoint(label, p);
    ++lines_;
  }
  void LogValue(std::string_view label, double value) override {
    out().LogValue(label, value);
    ++lines_;
  }

  void CountImages(const ImageCounts& counts) override {
    counts_ = counts;
    out().CountImages(counts);
  }
  void Finish() override { out().Finish(); }

  // What a run with "Alle Bilder" counted; nothing for another run or before the count.
  const std::optional<ImageCounts>& imageCounts() const { return counts_; }

  // The steps so far, with their captions; also after a run that ended by an exception.
  std::vector<ConstructionStep> Steps() const;

 private:
  void CloseVisit(std::vector<ConstructionStep>& steps, std::size_t step, std::size_t ops,
                  std::size_t lines) const;

  const DrawingRecord& record_;
  std::vector<ConstructionStep> steps_;
  std::size_t current_ = 0;  // the step being drawn, valid when steps_ is not empty
  std::size_t visitOps_ = 0, visitLines_ = 0;
  std::size_t lines_ = 0;
  std::optional<ImageCounts> counts_;
};

// The step's caption in plain German. `from` is the mirror a leg starts at (0: the eye).
// Captions of legs say which way the light runs: from the point to the eye, against the
// order in which the construction finds them.
std::string StepCaption(const ConstructionElement& element, int from, bool drawn);

}  // namespace spiegel
