// Scene files on the page: the same format, written by the same core code as on the desktop
// (opening is Program::OpenScene, the desktop's reading and trial).
#include <stdexcept>

#include "program.h"
#include "scene_file.h"
#include "scene_file_run.h"

namespace spiegel {

std::string Program::SceneText(const RunControls& controls, int schritt) const {
  if (schritt < 0 || schritt > kMaxSceneStep) throw std::out_of_range("no such step");
  SceneFile file = FileOfRun(WithControls(run_, controls), optionTexts_);
  file.schritt = schritt;
  return WriteSceneFile(file);
}

}  // namespace spiegel
