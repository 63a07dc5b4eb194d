// The steps of the heaviest scene (angle 8, eye (230, 196), point (210, 150), n = 10, all
// paths):
//   RunAlone        the construction as BM_Core in construction_bench times it;
//   RunRecorded     the same drawing into a DrawingRecord, as the window keeps it;
//   RunWithSteps    that run with its steps noted and captioned (the goal: at most 1.5 times
//                   RunRecorded);
//   DesktopStep     choosing a step in the window's panel: the picture up to it, the step
//                   emphasised, shown, and the log's selection (the goal: at most 5 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "application.h"
#include "construction_steps.h"
#include "heavy_scene.h"
#include "log_window.h"
#include "main_window.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "step_window.h"
#include "up_down.h"

namespace spiegel {
namespace {

struct Recorded {
  Scene scene = heavy::HeavyScene();
  DrawingRecord record;
  LineList lines;
  ViewTransform view{1, 0, 0, 515, 391};
  Recorded() { record.SetArea(view.width, view.height); }

  // One run as RunHeavy makes it, through `wrap` (the output itself or a step recorder).
  template <typename Wrap>
  void Run(Canvas& canvas, Wrap wrap) {
    heavy::AngleField angle;
    heavy::NoMessages messages;
    const Palette palette = DefaultPalette();
    Drawing drawing(canvas, view, scene);
    ConstructionLog log(lines, {});
    PictureAndLog out(drawing, log);
    wrap(out, [&](ConstructionOutput& output) {
      RunConstruction(scene, {angle, 10, true, PathChoice::All, palette}, {}, messages, output);
    });
  }
};

void BM_RunAlone(benchmark::State& state) {
  Recorded r;
  heavy::NullCanvas canvas;
  for (auto _ : state) {
    r.lines.Clear();
    r.Run(canvas, [](ConstructionOutput& out, auto run) { run(out); });
  }
}

void BM_RunRecorded(benchmark::State& state) {
  Recorded r;
  for (auto _ : state) {
    r.lines.Clear();
    r.Run(r.record, [](ConstructionOutput& out, auto run) { run(out); });
    benchmark::DoNotOptimize(r.record.ops().size());
  }
}

void BM_RunWithSteps(benchmark::State& state) {
  Recorded r;
  std::size_t count = 0;
  for (auto _ : state) {
    r.lines.Clear();
    r.Run(r.record, [&](ConstructionOutput& out, auto run) {
      StepRecorder steps(out, r.record);
      run(steps);
      count = steps.Steps().size();
    });
    benchmark::DoNotOptimize(count);
  }
  if (count != 79) state.SkipWithError("the heavy scene no longer has 79 steps");
}

// The program with the heavy scene drawn and the step panel open.
class HeavyProgram {
 public:
  HeavyProgram() {
    program_.Show();
    for (int i = 0; i < 8; ++i) {
      program_.optionsDialog().fields()[i]->setText(QString::fromStdString(heavy::kHeavyTexts[i]));
    }
    program_.optionsDialog().acceptFields();
    form().eWinkel()->setText("8");
    form().udAnz()->setValue(10);
    form().drawConstruction();
    form().showSteps();
  }
  MainWindow& form() { return program_.mainWindow(); }

 private:
  Program program_;
};

std::unique_ptr<HeavyProgram>& Heavy() {
  static std::unique_ptr<HeavyProgram> heavy;
  if (!heavy) heavy = std::make_unique<HeavyProgram>();
  return heavy;
}

// Alternates between step k and step k - 1, so every choice is a change.
void BM_DesktopStep(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  StepWindow& panel = heavy.form().stepWindow();
  const int k = state.range(0) == 0 ? panel.count() : static_cast<int>(state.range(0));
  bool odd = false;
  for (auto _ : state) {
    panel.Choose(odd ? k - 1 : k);
    heavy.form().picture()->repaint();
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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  spiegel::Heavy().reset();
  return 0;
}
