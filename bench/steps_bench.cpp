// The steps of the heaviest scene (angle 8, eye (230, 196), point (210, 150), n = 10, all
// paths):
//   RunAlone        the construction as BM_Core in construction_bench times it;
//   RunRecorded     the same drawing into a DrawingRecord, as the window keeps it;
//   RunWithSteps    that run with its steps noted and captioned (the goal: at most 1.5 times
//                   RunRecorded);
//   DesktopStep     choosing a step in the window's panel: the picture up to it, the step
//                   emphasised, shown, and the log's selection (the goal: at most 5 ms).
#include <benchmark/benchmark.h>

#include "construction_steps.h"
#include "heavy_program.h"
#include "step_window.h"

namespace spiegel {
namespace {

// One run of the heavy scene on the one road, into `canvas`, with `watcher` (or none).
struct Recorded {
  RunSettings run = heavy::HeavyRun();
  DrawingRecord record;
  LineList lines;
  Recorded() { record.SetArea(run.view.width, run.view.height); }

  void Run(Canvas& canvas, OutputWatcher* watcher = nullptr) {
    lines.Clear();
    heavy::NoMessages messages;
    DrawConstruction(run, canvas, &lines, {}, messages, watcher);
  }
};

void BM_RunAlone(benchmark::State& state) {
  Recorded r;
  NullCanvas canvas;
  for (auto _ : state) r.Run(canvas);
}

void BM_RunRecorded(benchmark::State& state) {
  Recorded r;
  for (auto _ : state) {
    r.Run(r.record);
    benchmark::DoNotOptimize(r.record.ops().size());
  }
}

void BM_RunWithSteps(benchmark::State& state) {
  Recorded r;
  std::size_t count = 0;
  for (auto _ : state) {
    StepRecorder steps(r.record);
    r.Run(r.record, &steps);
    count = steps.Steps().size();
    benchmark::DoNotOptimize(count);
  }
  if (count != 79) state.SkipWithError("the heavy scene no longer has 79 steps");
}

// Alternates between step k and step k - 1, so every choice is a change; the heavy program
// with the step panel open.
void BM_DesktopStep(benchmark::State& state) {
  heavy::HeavyProgram& program = *heavy::Heavy();
  program.window().showSteps();
  StepWindow& panel = program.window().stepWindow();
  const int k = state.range(0) == 0 ? panel.count() : static_cast<int>(state.range(0));
  bool odd = false;
  for (auto _ : state) {
    panel.Choose(odd ? k - 1 : k);
    program.window().picture()->repaint();
    odd = !odd;
  }
  if (panel.count() != 79) state.SkipWithError("the heavy scene no longer has 79 steps");
}

BENCHMARK(BM_RunAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunWithSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesktopStep)->Arg(2)->Arg(40)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spiegel

int main(int argc, char** argv) {
  return spiegel::heavy::RunBenchmarks(argc, argv);
}
