/*
 * Runs a construction and holds on to its results for stepping, export and marking log lines. Draw
 * and DrawLive both send the picture to the screen and to a DrawingRecord while a StepRecorder
 * collects the steps; Draw also copies the log lines and stores its results through Keep. The
 * later queries read these members, so steps, drawing and line positions have to be replaced with
 * care for one another.
 */
#include "run_record.h"

#include <stdexcept>

#include "picture_description.h"
#include "step_picture.h"

namespace spiegel {

namespace {

// Passes lines on to the log and keeps the ones it took.
class CopiedLines : public LogLines {
 public:
  explicit CopiedLines(LogLines& log) : log_(log) {}
  void Add(std::string_view line) override {
    // The log comes first: if it throws, the line is not copied, and `copy` holds only what the
    // log accepted.
    log_.Add(line);
    copy.emplace_back(line);
  }
  void Clear() override { log_.Clear(); }
  std::size_t Count() const override { return log_.Count(); }
  std::string Line(std::size_t i) const override { return log_.Line(i); }

  std::vector<std::string> copy;

 private:
  LogLines& log_;
};

// Shows nothing and only remembers that a message came, which DrawLive takes as a refusal.
struct QuietMessages : MessageSink {
  bool refused = false;
  void ShowMessage(std::string_view) override { refused = true; }
};

}  // namespace

bool RunRecord::Draw(RunSettings& run, Canvas& screen, LogLines& log, const NumberLocale& locale,
                     MessageSink& messages) {
  lastRunKept_ = false;
  drawing_.SetArea(run.view.width, run.view.height);
  // Read before the run appends anything, since StepLinesIn later adds a step's line offsets to
  // it.
  const std::size_t firstLine = log.Count();
  TeeCanvas canvas(screen, drawing_);
  CopiedLines lines(log);
  StepRecorder recorder(drawing_);
  bool angleRead = false;
  try {
    angleRead = DrawConstruction(run, canvas, &lines, locale, messages, &recorder);
  } catch (...) {
    // Keeps the steps made before the fault, then passes the same exception on.
    Keep(recorder, std::move(lines.copy), firstLine, run, locale);
    throw;
  }
  Keep(recorder, std::move(lines.copy), firstLine, run, locale);
  return angleRead;
}

bool RunRecord::DrawLive(RunSettings& run, Canvas& screen, const NumberLocale& locale) {
  // Recorded apart from drawing_, so a run that fails or is refused leaves the stored picture and
  // steps as they were.
  DrawingRecord live;
  live.SetArea(run.view.width, run.view.height);
  TeeCanvas canvas(screen, live);
  StepRecorder recorder(live);
  QuietMessages quiet;
  try {
    DrawConstruction(run, canvas, nullptr, locale, quiet, &recorder);
  } catch (const Error&) {
    return false;
  }
  if (quiet.refused) return false;
  drawing_ = std::move(live);
  steps_ = recorder.Steps();
  imageCounts_ = recorder.imageCounts();
  return true;
}

void RunRecord::Clear(const Scene& scene, const ViewTransform& view, Canvas& screen) {
  steps_.clear();
  lines_.clear();
  description_.clear();
  imageCounts_.reset();
  drawing_.SetArea(view.width, view.height);
  TeeCanvas canvas(screen, drawing_);
  Drawing(canvas, view, scene).ClearPicture();
}

void RunRecord::Keep(const StepRecorder& recorder, std::vector<std::string> lines,
                     std::size_t firstLine, const RunSettings& run, const NumberLocale& locale) {
  std::vector<ConstructionStep> steps = recorder.Steps();
  // A run without steps returns here, leaving the earlier results in place and lastRunKept_ false
  // as Draw set it.
  if (steps.empty()) return;
  imageCounts_ = recorder.imageCounts();
  description_ = DescribeSteps(run, steps, locale, imageCounts_);
  steps_ = std::move(steps);
  lines_ = std::move(lines);
  firstLine_ = firstLine;
  lastRunKept_ = true;
}

const ConstructionStep& RunRecord::step(std::size_t k) const {
  // Steps count from 1, so 0 is refused too and the index below cannot wrap around.
  if (k < 1 || k > steps_.size()) throw std::out_of_range("no such step");
  return steps_[k - 1];
}

void RunRecord::DrawStep(std::size_t k, Canvas& target) const {
  // Called only for its range check, which throws before anything reaches `target`.
  step(k);
  DrawStepPicture(drawing_, steps_, k, target);
}

std::vector<Point> RunRecord::ShownImages(const Scene& scene) const {
  std::vector<Point> images;
  for (const ConstructionStep& s : steps_) {
    // A negative image number would become a huge value here and fail the size test below.
    const auto k = static_cast<std::size_t>(s.element.image);
    const std::vector<Point>& chain = s.element.chain == 2 ? scene.QPunkt : scene.PPunkt;
    if (s.element.kind == ElementKind::VirtualPoint && k < chain.size()) {
      images.push_back(chain[k]);
    }
  }
  return images;
}

DrawingRecord RunRecord::PictureAt(std::size_t k) const {
  if (k == 0) return drawing_;
  DrawingRecord picture;
  // The copy needs the same area as the whole picture before the step is drawn into it.
  picture.SetArea(drawing_.width(), drawing_.height());
  DrawStep(k, picture);
  return picture;
}

std::size_t RunRecord::StepAt(std::size_t upTo, int x, int y) const {
  if (upTo > steps_.size()) throw std::out_of_range("no such step");
  return spiegel::StepAt(drawing_, steps_, upTo, x, y);
}

std::optional<std::size_t> RunRecord::StepLinesIn(const LogLines& log, std::size_t k) const {
  const ConstructionStep& s = step(k);
  // A step's lines are the half-open range from lineBegin up to but not including lineEnd, as
  // indexes into lines_.
  if (s.lineEnd <= s.lineBegin || s.lineEnd > lines_.size()) return std::nullopt;
  for (std::size_t i = s.lineBegin; i < s.lineEnd; ++i) {
    if (log.Count() <= firstLine_ + i || log.Line(firstLine_ + i) != lines_[i]) return std::nullopt;
  }
  return firstLine_ + s.lineBegin;
}

}  // namespace spiegel
