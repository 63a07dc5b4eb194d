#include "scene_file_run.h"

namespace spiegel {

RunSettings RunFromFile(const RunSettings& current, const SceneFile& file,
                        const NumberLocale& locale) {
  RunSettings run = current;
  run.scene = SceneFromFile(current.scene, file, locale);
  run.angleText = file.winkel;
  run.reflections = file.anzahl;
  run.virtualPoints = file.virtuellePunkte;
  run.auxiliaryLines = file.hilfslinien;
  run.paths = file.strahlengaenge;
  run.palette = file.farben;
  run.view.x0 = file.x0;
  run.view.y0 = file.y0;
  run.view.scale = file.scale;
  return run;
}

SceneFile FileOfRun(const RunSettings& run, const OptionTexts& optionTexts) {
  SceneFile file;
  file.optionen = optionTexts;
  file.winkel = run.angleText;
  file.anzahl = run.reflections;
  file.virtuellePunkte = run.virtualPoints;
  file.hilfslinien = run.auxiliaryLines;
  file.strahlengaenge = run.paths;
  file.farben = run.palette;
  file.x0 = run.view.x0;
  file.y0 = run.view.y0;
  file.scale = run.view.scale;
  return file;
}

}  // namespace spiegel
