// Scene files on the page: the same format, written by the same core code as on the desktop
// (opening is WebProgram::OpenScene, the desktop's reading and trial).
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
  file.farben = run_.palette;
  file.x0 = run_.view.x0;
  file.y0 = run_.view.y0;
  file.scale = run_.view.scale;
  return WriteSceneFile(file);
}

}  // namespace spiegel
