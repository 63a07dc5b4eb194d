// Opening a scene file: every check of the file, then the construction tried on a copy, so a
// scene that cannot be drawn is refused before anything changes.
#pragma once

#include <string_view>

#include "scene_file.h"
#include "view_transform.h"

namespace spiegel {

struct OpenedScene {
  SceneFile file;  // the texts with the user's decimal separator
  Scene scene;     // the values they give
};

// Runs the scene's construction silently on a copy of `scene` (nothing drawn, nothing logged)
// in a picture of `width` x `height` pixels with the file's view. A run that fails raises
// SceneFileError with the run's message: "Gleitkommaüberlauf beim Zeichnen."
void TryScene(const SceneFile& file, const Scene& scene, const NumberLocale& locale, int width,
              int height);

// ParseSceneFile, the texts in `locale`'s separator, SceneFromFile and TryScene: what opening a
// file does before it changes anything. Raises SceneFileError.
OpenedScene ReadSceneFile(std::string_view bytes, const Scene& current, const NumberLocale& locale,
                          int width, int height);

}  // namespace spiegel
