// The heaviest scene the program draws (angle 8, eye (230, 196), point (210, 150), n = 10,
// all paths: 465 log lines), measured three ways side by side:
//   Core        the construction alone, drawing discarded, log lines formatted into a list;
//               and "Alle Bilder" on the same scene with the point inside the wedge, where
//               both chains run to the count (1), against that scene's plain run (0);
//   Program     a complete run as the window does it: raster canvas on the picture's QImage
//               and appending to the real log control, with an empty and a nearly full log;
//   ExerciseCheck  "Prüfen" of the exercise mode: the check and the picture it draws;
//   Floor       the same canvas operations replayed on the same image and the same text
//               inserted into the control in one edit.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "exercise_session.h"
#include "heavy_program.h"
#include "raster_canvas.h"
#include "recording_canvas.h"

namespace spiegel {
namespace {

constexpr std::size_t kFilledLog = 50000;

using heavy::Heavy;
using heavy::HeavyProgram;
using heavy::HeavyRun;
using heavy::OpRecorder;
using heavy::RunHeavy;

// The construction alone, its drawing discarded; returns the lines of the last run.
std::size_t RunRepeatedly(benchmark::State& state, RunSettings& run) {
  NullCanvas canvas;
  LineList lines;
  for (auto _ : state) {
    lines.Clear();
    RunHeavy(run, canvas, &lines);
    benchmark::DoNotOptimize(lines.chars());
  }
  return lines.Count();
}

void BM_Core(benchmark::State& state) {
  RunSettings run = HeavyRun();
  if (RunRepeatedly(state, run) != heavy::kHeavyLines)
    state.SkipWithError("the scene no longer gives 465 lines");
}

void BM_BothChains(benchmark::State& state) {
  RunSettings run = heavy::HeavyRunBothChains(state.range(0) == 1);
  const std::size_t lines = RunRepeatedly(state, run);
  if (run.controls.alleBilder && lines != 946) state.SkipWithError("the chains no longer both run");
}

// "Prüfen" in the exercise mode: matching the markers, the hints, and the picture it draws (the
// whole construction of the task and the verdicts), for the largest "Alle Bilder" task among
// the first seeds, every image but one found and one marker off.
void BM_ExerciseCheck(benchmark::State& state) {
  std::uint32_t seed = 0;
  for (std::uint32_t s = 0; s < 200; ++s) {
    if (MakeTask(TaskKind::AllImages, s).images.size() >
        MakeTask(TaskKind::AllImages, seed).images.size()) {
      seed = s;
    }
  }
  const ViewTransform view{1, 0, 0, 515, 391};
  std::vector<std::string> ops;
  for (auto _ : state) {
    ExerciseSession session;
    session.Start(TaskKind::AllImages, seed);
    const std::vector<TaskImage>& images = session.task().images;
    for (std::size_t i = 1; i < images.size(); ++i) {
      session.Press(view, view.ToScreenX(images[i].at.x), view.ToScreenY(images[i].at.y) + 1);
    }
    session.Press(view, 20, 20);
    benchmark::DoNotOptimize(session.Check(std::nullopt, view).right);
    ops.clear();
    RecordingCanvas canvas(ops);
    session.Draw(canvas, view);
  }
  state.counters["images"] = static_cast<double>(MakeTask(TaskKind::AllImages, seed).images.size());
}

void BM_Program(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  const auto prefill = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    heavy.prepareLog(prefill);
    state.ResumeTiming();
    heavy.window().drawConstruction();
  }
  if (heavy.log().UsedChars() < prefill + 6361) state.SkipWithError("run incomplete");
}

void BM_Floor(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  const auto prefill = static_cast<std::size_t>(state.range(0));
  RunSettings run = HeavyRun();
  OpRecorder recorder;
  LineList lines;
  RunHeavy(run, recorder, &lines);
  QString text;
  for (const std::string& line : lines.lines()) {
    if (!text.isEmpty()) text += '\n';
    text += QString::fromStdString(line);
  }
  QImage image(515, 391, QImage::Format_RGB32);
  RasterCanvas canvas(image);
  for (auto _ : state) {
    state.PauseTiming();
    heavy.prepareLog(prefill);
    state.ResumeTiming();
    for (const auto& op : recorder.ops) op(canvas);
    canvas.Finish();
    heavy.log().appendPlainText(text);
  }
}

BENCHMARK(BM_Core)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BothChains)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExerciseCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Program)->Arg(0)->Arg(kFilledLog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor)->Arg(0)->Arg(kFilledLog)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spiegel

int main(int argc, char** argv) {
  return spiegel::heavy::RunBenchmarks(argc, argv);
}
