// The main window's controls of a run as one value, named as a scene file names them: what a
// front end hands the core for a run, and the rule they keep together.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "construction_run.h"
#include "errors.h"

namespace spiegel {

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

// Controls that cannot stand together; the text names them as a scene file does.
class ControlsError : public Error {
 public:
  using Error::Error;
};

// Why these controls make no run, in German; nothing when they do. Auxiliary lines lead from
// the virtual images, so there are none without them.
std::optional<std::string> ControlsFault(const RunControls& controls);

// `run` with these controls; raises ControlsError with ControlsFault's reason, and
// std::out_of_range for a count no control can show.
RunSettings WithControls(RunSettings run, const RunControls& controls);
RunControls ControlsOf(const RunSettings& run);

// "Virtuelle Punkte" clicked: the auxiliary lines follow it, and are offered only with it.
RunControls WithVirtualPoints(RunControls controls, bool on);
inline bool AuxiliaryLinesOffered(const RunControls& controls) {
  return controls.virtuellePunkte;
}

// The path choice as a scene file writes it ("alle", "einzeln"), and back.
std::string_view PathChoiceText(PathChoice choice);
std::optional<PathChoice> PathChoiceFromText(std::string_view text);

}  // namespace spiegel
