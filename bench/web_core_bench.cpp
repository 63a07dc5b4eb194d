// The native benchmark's Core and BothChains cases compiled to WebAssembly; web_vs_native.js
// times them in Node.
#include <emscripten/bind.h>

#include "heavy_scene.h"

namespace {

// Runs `run` `count` times, as the native cases do, and returns the number of lines of the last.
std::size_t RunTimes(spiegel::RunSettings& run, int count) {
  spiegel::NullCanvas canvas;
  spiegel::LineList lines;
  for (int i = 0; i < count; ++i) {
    lines.Clear();
    spiegel::heavy::RunHeavy(run, canvas, &lines);
  }
  return lines.Count();
}

std::size_t RunHeavy(int count) {
  static spiegel::RunSettings run = spiegel::heavy::HeavyRun();
  return RunTimes(run, count);
}

// "Alle Bilder" at its heaviest, or (false) the same scene's plain run.
std::size_t RunBothChains(int count, bool allImages) {
  static spiegel::RunSettings all = spiegel::heavy::HeavyRunBothChains(true);
  static spiegel::RunSettings plain = spiegel::heavy::HeavyRunBothChains(false);
  return RunTimes(allImages ? all : plain, count);
}

}  // namespace

EMSCRIPTEN_BINDINGS(spiegelung_bench) {
  emscripten::function("runHeavy", &RunHeavy);
  emscripten::function("runBothChains", &RunBothChains);
}
