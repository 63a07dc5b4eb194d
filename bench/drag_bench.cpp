// A drag update on the heaviest scene (angle 8, eye (230, 196), point (210, 150), n = 10, all
// paths), at the screen's device pixel ratio (run with QT_SCALE_FACTOR=2 for ratio 2):
//   DragMove    one pointer move of the eye through the window: the field texts, the scene,
//               the construction without log, the raster on a copy and the hand-over;
//   LiveRedraw  the construction without log, the raster and the hand-over alone;
//   Floor       the same drawing replayed into an image of the same size and ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "heavy_program.h"
#include "modal_seam.h"
#include "raster_canvas.h"

namespace spiegel {
namespace {

using heavy::Heavy;
using heavy::HeavyProgram;
using heavy::OpRecorder;

std::string RatioLabel() {
  return "ratio " + std::to_string(Heavy()->window().picture()->devicePixelRatioF()).substr(0, 4);
}

// The eye grabbed at its centre and moved back and forth by one world unit.
void BM_DragMove(benchmark::State& state) {
  HeavyProgram& heavy = *Heavy();
  const QPoint eye(230, 196);
  heavy.send(QEvent::MouseButtonPress, eye, Qt::LeftButton);
  if (!heavy.drag().dragging()) state.SkipWithError("the eye was not grabbed");
  int side = 0;
  for (auto _ : state) {
    side ^= 1;
    heavy.send(QEvent::MouseMove, eye + QPoint(side, 0), Qt::LeftButton);
  }
  heavy.send(QEvent::MouseButtonRelease, eye, Qt::NoButton);  // one logged run
  heavy.log().Clear();                                        // so that repetitions never fill it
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
  const QImage& shown = heavy.window().picture()->surface();
  QImage image(shown.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(shown.devicePixelRatio());
  // The same drawing as the live run's, recorded once.
  RunSettings run = heavy::HeavyRun();
  run.scene = heavy.scene();
  run.view = heavy.window().view();
  OpRecorder recorder;
  heavy::RunHeavy(run, recorder, nullptr);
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
  return spiegel::heavy::RunBenchmarks(argc, argv, [] {
    // A message box would wait for a hand that never comes.
    spiegel::SetModalRunner([](QDialog&) -> int {
      std::fprintf(stderr, "drag_bench: a message box appeared\n");
      std::abort();
    });
  });
}
