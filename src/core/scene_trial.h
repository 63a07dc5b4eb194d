// Opening a scene file: every check of the file, then the construction tried on a copy, so a
// scene that cannot be drawn is refused before anything changes.
#pragma once

#include <string_view>

#include "construction_run.h"
#include "scene_file.h"

namespace spiegel {

struct OpenedScene {
  SceneFile file;   // the texts with the user's decimal separator
  RunSettings run;  // the run it describes
};

// Runs `run` silently on a copy (nothing drawn, nothing logged) in its view. A run that fails
// raises SceneFileError with the run's message: "Gleitkommaüberlauf beim Zeichnen."
void TryScene(const RunSettings& run, const NumberLocale& locale);

// ParseSceneFile, the texts in `locale`'s separator, the run they describe on `current`'s image
// storage and picture size, and TryScene: what opening a file does before it changes anything.
// Raises SceneFileError.
OpenedScene ReadSceneFile(std::string_view bytes, const RunSettings& current,
                          const NumberLocale& locale);

// The same for a link's "szene=" value (SceneFromLinkValue).
OpenedScene ReadSceneLink(std::string_view value, const RunSettings& current,
                          const NumberLocale& locale);

}  // namespace spiegel
