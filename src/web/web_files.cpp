// Scene files on the page: the same format, read and checked by the same core code as on the
// desktop. Nothing changes unless the whole file passed every check.
#include <stdexcept>

#include "scene_file.h"
#include "web_program.h"

namespace spiegel {

std::string WebProgram::SceneText(const std::string& winkelText, int anz, bool virtPkt,
                                  bool hilfslinien, bool einzeln) const {
  if (anz < 0 || anz > kMaxReflections) throw std::out_of_range("reflection count 0 to 10");
  SceneFile file;
  file.optionen = optionTexts_;
  file.winkel = winkelText;
  file.anzahl = anz;
  file.virtuellePunkte = virtPkt;
  file.hilfslinien = hilfslinien;
  file.strahlengaenge = einzeln ? PathChoice::Single : PathChoice::All;
  file.farben = palette_;
  file.x0 = view_.x0;
  file.y0 = view_.y0;
  file.scale = view_.scale;
  return WriteSceneFile(file);
}

OpenedScene WebProgram::OpenScene(const std::string& name, const std::string& bytes) {
  OpenedScene result;
  SceneFile file;
  Scene scene;
  try {
    file = ParseSceneFile(bytes);
    scene = SceneFromFile(scene_, file, locale_);
  } catch (const SceneFileError& e) {
    result.message = "Die Szene \u201E" + name + "\u201C wurde nicht ge\u00F6ffnet: " + e.what();
    return result;
  }
  // Everything checked: only now does anything change.
  scene_ = std::move(scene);
  optionTexts_ = file.optionen;
  palette_ = file.farben;
  view_.x0 = file.x0;
  view_.y0 = file.y0;
  view_.scale = file.scale;
  result.ok = true;
  result.winkel = file.winkel;
  result.anzahl = file.anzahl;
  result.virtuellePunkte = file.virtuellePunkte;
  result.hilfslinien = file.hilfslinien;
  result.einzeln = file.strahlengaenge == PathChoice::Single;
  return result;
}

}  // namespace spiegel
