// The heaviest scene the program draws (angle 8, eye (230, 196), point (210, 150), n = 10,
// all paths: 465 log lines), shared by the native and the WebAssembly benchmarks so that both
// time the same construction.
#pragma once

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "construction_run.h"
#include "scene_options.h"

namespace spiegel::heavy {

struct NoMessages : MessageSink {
  void ShowMessage(std::string_view) override { std::abort(); }
};

// Records the operations so they can be replayed on another canvas.
class OpRecorder : public NullCanvas {
 public:
  std::vector<std::function<void(Canvas&)>> ops;
  void SetPen(Pen p) override {
    NullCanvas::SetPen(p);
    ops.push_back([p](Canvas& c) { c.SetPen(p); });
  }
  void SetBrush(Brush b) override {
    ops.push_back([b](Canvas& c) { c.SetBrush(b); });
  }
  void FillRect(int a, int b, int c, int d) override {
    ops.push_back([=](Canvas& k) { k.FillRect(a, b, c, d); });
  }
  void MoveTo(int x, int y) override {
    ops.push_back([=](Canvas& k) { k.MoveTo(x, y); });
  }
  void LineTo(int x, int y) override {
    ops.push_back([=](Canvas& k) { k.LineTo(x, y); });
  }
  void Rectangle(int a, int b, int c, int d) override {
    ops.push_back([=](Canvas& k) { k.Rectangle(a, b, c, d); });
  }
  void Polygon(std::span<const PixelPoint> pts) override {
    std::vector<PixelPoint> copy(pts.begin(), pts.end());
    ops.push_back([copy](Canvas& k) { k.Polygon(copy); });
  }
  void Ellipse(int a, int b, int c, int d) override {
    ops.push_back([=](Canvas& k) { k.Ellipse(a, b, c, d); });
  }
};

inline constexpr std::size_t kHeavyLines = 465;

// The option texts of the heavy scene, in the fields' order; the angle is 8.
inline const std::array<std::string, 8> kHeavyTexts = {"200", "200", "300", "5",
                                                       "230", "196", "210", "150"};

// The heavy run as the window holds it after "Zeichnen".
inline RunSettings HeavyRun() {
  const std::string angle = "8";
  RunSettings run;
  AllocateImageStorage(run.scene);
  LoadStartValues(run.scene, kHeavyTexts, angle, {});
  run.controls.winkel = angle;
  run.controls.anzahl = 10;
  run.view = ViewTransform{1, 0, 0, 515, 391};
  return run;
}

// "Alle Bilder" at its heaviest: the heavy run with the point inside the wedge, at (300, 196),
// where both chains run to the count (20 images, 946 log lines). `allImages` false gives the
// same scene's plain run to hold it against.
inline RunSettings HeavyRunBothChains(bool allImages = true) {
  RunSettings run = HeavyRun();
  run.scene.PunktX = 300;
  run.scene.PunktY = 196;
  ApplySceneValues(run.scene);
  run.controls.alleBilder = allImages;
  return run;
}

inline void RunHeavy(RunSettings& run, Canvas& canvas, LogLines* lines) {
  NoMessages messages;
  DrawConstruction(run, canvas, lines, {}, messages);
}

}  // namespace spiegel::heavy
