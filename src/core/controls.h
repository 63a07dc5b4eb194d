// The run's controls as one value, named as a scene file names its keys: the run value, the
// scene file, the link, the binding and both windows hold this one struct.
#pragma once

#include <string>

#include "scene.h"
#include "scene_options.h"

namespace spiegel {

enum class PathChoice { All = 0, Single = 1 };

struct RunControls {
  std::string winkel = kDefaultWinkelText;  // as typed
  int anzahl = 1;                           // 0 to kMaxReflections
  bool virtuellePunkte = true;
  bool hilfslinien = true;
  PathChoice strahlengaenge = PathChoice::All;
  bool dickeLinien = false;  // "Dicke Linien" in the menu "Extras"
  bool alleBilder = false;   // "Alle Bilder (beide Spiegelfolgen)" in the menu "Extras"

  bool operator==(const RunControls&) const = default;
};

}  // namespace spiegel
