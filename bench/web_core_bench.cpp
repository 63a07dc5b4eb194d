// The native benchmark's Core case compiled to WebAssembly; web_vs_native.js times it in Node,
// also with "Alle Bilder" (both chains of images), whose cost against the plain run it reports.
#include <emscripten/bind.h>

#include "heavy_scene.h"

namespace {

spiegel::RunSettings HeavyRunWith(bool allImages) {
  spiegel::RunSettings run = spiegel::heavy::HeavyRun();
  run.allImages = allImages;
  return run;
}

// Runs the heavy construction `count` times on one scene, as the native case does, and returns
// the number of lines of the last run.
std::size_t RunHeavy(int count, bool allImages) {
  static spiegel::RunSettings plain = HeavyRunWith(false);
  static spiegel::RunSettings all = HeavyRunWith(true);
  spiegel::RunSettings& run = allImages ? all : plain;
  spiegel::NullCanvas canvas;
  spiegel::LineList lines;
  for (int i = 0; i < count; ++i) {
    lines.Clear();
    spiegel::heavy::RunHeavy(run, canvas, &lines);
  }
  return lines.Count();
}

}  // namespace

EMSCRIPTEN_BINDINGS(spiegelung_bench) {
  emscripten::function("runHeavy", &RunHeavy);
}
