// The heaviest scene the program draws (angle 8, eye (230, 196), point (210, 150), n = 10,
// all paths: 465 log lines), measured three ways side by side:
//   Core        the construction alone, drawing discarded, log lines formatted into a list;
//   Program     a complete run as the window does it: raster canvas on the picture's QImage
//               and appending to the real log control, with an empty and a nearly full log;
//   Floor       the same canvas operations replayed on the same image and the same text
//               inserted into the control in one edit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "application.h"
#include "construction_run.h"
#include "heavy_scene.h"
#include "log_window.h"
#include "main_window.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "raster_canvas.h"
#include "scene_options.h"
#include "up_down.h"

namespace spiegel {
namespace {

constexpr std::size_t kFilledLog = 50000;

using heavy::HeavyScene;
using heavy::NullCanvas;
using heavy::OpRecorder;
using heavy::RunHeavy;

void BM_Core(benchmark::State& state) {
  Scene scene = HeavyScene();
  NullCanvas canvas;
  LineList lines;
  for (auto _ : state) {
    lines.Clear();
    RunHeavy(scene, canvas, lines);
    benchmark::DoNotOptimize(lines.chars());
  }
  if (lines.Count() != heavy::kHeavyLines)
    state.SkipWithError("the scene no longer gives 465 lines");
}

// The program with the heavy scene set up through its own fields.
class HeavyProgram {
 public:
  HeavyProgram() {
    program_.Show();
    const char* texts[8] = {"200", "200", "300", "5", "230", "196", "210", "150"};
    for (int i = 0; i < 8; ++i) program_.optionsDialog().fields()[i]->setText(texts[i]);
    program_.optionsDialog().acceptFields();
    form().eWinkel()->setText("8");
    form().udAnz()->setValue(10);
  }
  MainWindow& form() { return program_.mainWindow(); }
  LogEdit& log() { return program_.logWindow().logEdit(); }
  // Clears the log and fills it to about `chars` characters.
  void PrepareLog(std::size_t chars) {
    log().Clear();
    const std::string line(79, 'x');
    LogEdit::Batch batch(log());
    for (std::size_t used = 0; used + 80 <= chars; used += 80) log().Add(line);
  }

 private:
  Program program_;
};

// Made once, and destroyed in main before the application goes.
std::unique_ptr<HeavyProgram>& Heavy() {
  static std::unique_ptr<HeavyProgram> heavy;
  if (!heavy) heavy = std::make_unique<HeavyProgram>();
  return heavy;
}

void BM_Program(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  const auto prefill = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    heavy.PrepareLog(prefill);
    state.ResumeTiming();
    heavy.form().drawConstruction();
  }
  if (heavy.log().UsedChars() < prefill + 6361) state.SkipWithError("run incomplete");
}

void BM_Floor(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  const auto prefill = static_cast<std::size_t>(state.range(0));
  Scene scene = HeavyScene();
  OpRecorder recorder;
  LineList lines;
  RunHeavy(scene, recorder, lines);
  QString text;
  for (const std::string& line : lines.lines()) {
    if (!text.isEmpty()) text += '\n';
    text += QString::fromStdString(line);
  }
  QImage image(515, 391, QImage::Format_RGB32);
  RasterCanvas canvas(image);
  for (auto _ : state) {
    state.PauseTiming();
    heavy.PrepareLog(prefill);
    state.ResumeTiming();
    for (const auto& op : recorder.ops) op(canvas);
    canvas.Finish();
    heavy.log().appendPlainText(text);
  }
}

BENCHMARK(BM_Core)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Program)->Arg(0)->Arg(kFilledLog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor)->Arg(0)->Arg(kFilledLog)->Unit(benchmark::kMicrosecond);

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
