/*
 * Carries a scene file into a run's settings and back. One template lists the matching members,
 * and each direction passes a lambda that assigns its own way, so a shared value is added in one
 * place.
 */
#include "scene_file_run.h"

namespace spiegel {

namespace {

// Calls `pair(fileMember, runMember)` for each value the file and the run both hold.
template <typename File, typename Run, typename Pair>
void ForEachSharedValue(File& file, Run& run, Pair pair) {
  pair(file.controls, run.controls);
  pair(file.farben, run.palette);
  pair(file.x0, run.view.x0);
  pair(file.y0, run.view.y0);
  pair(file.scale, run.view.scale);
}

}  // namespace

RunSettings RunFromFile(const RunSettings& current, const SceneFile& file,
                        const NumberLocale& locale) {
  RunSettings run = current;
  run.scene = SceneFromFile(current.scene, file, locale);
  ForEachSharedValue(file, run, [](const auto& from, auto& to) { to = from; });
  return run;
}

SceneFile FileOfRun(const RunSettings& run, const OptionTexts& optionTexts) {
  // The step is not a shared value: `schritt` stays 0 unless the caller sets it.
  SceneFile file;
  file.optionen = optionTexts;
  ForEachSharedValue(file, run, [](auto& to, const auto& from) { to = from; });
  return file;
}

}  // namespace spiegel
