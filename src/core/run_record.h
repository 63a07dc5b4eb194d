// What the last run left behind: its drawing, its steps, the log lines it wrote and where they
// begin in the log. Every front end holds one and draws, steps and marks lines through it, so
// none builds its own road to DrawConstruction.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "construction_run.h"
#include "construction_steps.h"
#include "drawing_record.h"
#include "log_lines.h"

namespace spiegel {

class RunRecord {
 public:
  // A run as "Zeichnen" starts it: its picture onto `screen`, its lines into `log`. A run
  // refused before it drew anything (the angle does not read) leaves the last run's results;
  // one that a fault stops keeps what it drew, and the fault goes on to the caller. Returns as
  // DrawConstruction.
  bool Draw(RunSettings& run, Canvas& screen, LogLines& log, const NumberLocale& locale,
            MessageSink& messages);

  // The picture without a log, as it follows the pointer or a new size; nobody is asked
  // anything. Only a complete picture is kept: its steps follow it, their lines stay the last
  // run's. Returns whether the picture was complete (the caller then shows it).
  bool DrawLive(RunSettings& run, Canvas& screen, const NumberLocale& locale);

  // The cleared picture of `scene` onto `screen`; no steps until the next run.
  void Clear(const Scene& scene, const ViewTransform& view, Canvas& screen);

  // Whether the last Draw kept its results (it was not refused before drawing).
  bool lastRunKept() const { return lastRunKept_; }

  const std::vector<ConstructionStep>& steps() const { return steps_; }
  const DrawingRecord& drawing() const { return drawing_; }
  // The lines the run wrote that the log took, from its first.
  const std::vector<std::string>& lines() const { return lines_; }
  // The virtual points the last run's picture shows, where `scene` (the run's) has them.
  std::vector<Point> ShownImages(const Scene& scene) const;
  // The picture in words, after the run that left the steps; empty without steps.
  const std::string& description() const { return description_; }
  // With "Alle Bilder", what the picture shows beside it ("5 Bilder, das Auge sieht 3");
  // nothing for another run.
  const std::optional<ImageCounts>& imageCounts() const { return imageCounts_; }

  // Steps 1 to k, step k emphasised (1 <= k <= the number of steps).
  void DrawStep(std::size_t k, Canvas& target) const;
  void DrawWhole(Canvas& target) const { drawing_.Replay(target); }
  // What the picture shows at step k (0: the whole run) as operations, for the vector exports.
  DrawingRecord PictureAt(std::size_t k) const;
  // The step (1-based) among steps 1 to `upTo` whose virtual point or leg is at picture pixel
  // (x, y); 0 when there is none.
  std::size_t StepAt(std::size_t upTo, int x, int y) const;
  // Where step k's lines begin in `log`, while the log holds them where and as the run wrote
  // them; nothing once it was emptied or edited there, or when the log was full and never took
  // them, or when the step has no lines.
  std::optional<std::size_t> StepLinesIn(const LogLines& log, std::size_t k) const;

 private:
  void Keep(const StepRecorder& recorder, std::vector<std::string> lines, std::size_t firstLine,
            const RunSettings& run, const NumberLocale& locale);
  const ConstructionStep& step(std::size_t k) const;

  DrawingRecord drawing_;
  std::vector<ConstructionStep> steps_;
  std::vector<std::string> lines_;
  std::size_t firstLine_ = 0;  // in the log, where lines_ begin
  std::string description_;
  std::optional<ImageCounts> imageCounts_;
  bool lastRunKept_ = false;
};

}  // namespace spiegel
