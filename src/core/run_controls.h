// The rule the run's controls keep together, and their texts in a scene file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "construction_run.h"
#include "errors.h"

namespace spiegel {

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
