// A drag update on the heaviest scene (angle 8, eye (230, 196), point (210, 150), n = 10, all
// paths), at the screen's device pixel ratio (run with QT_SCALE_FACTOR=2 for ratio 2):
//   DragMove    one pointer move of the eye through the window: the field texts, the scene,
//               the construction without log, the raster on a copy and the hand-over;
//   LiveRedraw  the construction without log, the raster and the hand-over alone;
//   Floor       the same drawing replayed into an image of the same size and ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <cstdio>
#include <functional>
#include <memory>

#include "application.h"
#include "figure_drag.h"
#include "heavy_scene.h"
#include "log_window.h"
#include "main_window.h"
#include "modal_seam.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "picture_only.h"
#include "raster_canvas.h"
#include "scene_options.h"
#include "up_down.h"

namespace spiegel {
namespace {

using heavy::AngleField;
using heavy::kHeavyTexts;
using heavy::NoMessages;
using heavy::OpRecorder;

// The program with the heavy scene set up through its own fields and drawn once.
class HeavyProgram {
 public:
  HeavyProgram() {
    program_.Show();
    for (int i = 0; i < 8; ++i) {
      program_.optionsDialog().fields()[i]->setText(QString::fromStdString(kHeavyTexts[i]));
    }
    program_.optionsDialog().acceptFields();
    form().eWinkel()->setText("8");
    form().udAnz()->setValue(10);
    form().drawConstruction();
  }
  MainWindow& form() { return program_.mainWindow(); }
  FigureDrag& drag() { return *form().findChild<FigureDrag*>(); }
  Scene& scene() { return program_.scene(); }
  void ClearLog() { program_.logWindow().logEdit().Clear(); }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QWidget* picture = form().picture();
    QMouseEvent event(type, at, picture->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &event);
  }

 private:
  Program program_;
};

std::unique_ptr<HeavyProgram>& Heavy() {
  static std::unique_ptr<HeavyProgram> heavy;
  if (!heavy) heavy = std::make_unique<HeavyProgram>();
  return heavy;
}

std::string RatioLabel() {
  return "ratio " + std::to_string(Heavy()->form().picture()->devicePixelRatioF()).substr(0, 4);
}

// The eye grabbed at its centre and moved back and forth by one world unit.
void BM_DragMove(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  const QPoint eye(230, 196);
  heavy.Send(QEvent::MouseButtonPress, eye, Qt::LeftButton);
  if (!heavy.drag().dragging()) state.SkipWithError("the eye was not grabbed");
  int side = 0;
  for (auto _ : state) {
    side ^= 1;
    heavy.Send(QEvent::MouseMove, eye + QPoint(side, 0), Qt::LeftButton);
  }
  heavy.Send(QEvent::MouseButtonRelease, eye, Qt::NoButton);  // one logged run
  heavy.ClearLog();                                           // so that repetitions never fill it
  state.SetLabel(RatioLabel());
}

void BM_LiveRedraw(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  for (auto _ : state) {
    if (!heavy.drag().drawLive()) state.SkipWithError("the live run failed");
  }
  state.SetLabel(RatioLabel());
}

void BM_Floor(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  const QImage& shown = heavy.form().picture()->surface();
  QImage image(shown.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(shown.devicePixelRatio());
  // The same drawing as the live run's, recorded once.
  Scene scene = heavy.scene();
  OpRecorder recorder;
  AngleField angle;
  NoMessages messages;
  const Palette palette = DefaultPalette();
  const ViewTransform view = heavy.form().view();
  Drawing drawing(recorder, view, scene);
  PictureOnly output(drawing);
  RunConstruction(scene, {angle, 10, true, PathChoice::All, palette}, {}, messages, output);
  RasterCanvas canvas(image);
  for (auto _ : state) {
    for (const auto& op : recorder.ops) op(canvas);
    canvas.Finish();
  }
  state.SetLabel(RatioLabel());
}

BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spiegel

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  // A message box would wait for a hand that never comes.
  spiegel::SetModalRunner([](QDialog&) -> int {
    std::fprintf(stderr, "drag_bench: a message box appeared\n");
    std::abort();
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  spiegel::Heavy().reset();
  return 0;
}
