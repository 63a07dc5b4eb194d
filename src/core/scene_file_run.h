// A scene file as a run's settings, and back.
#pragma once

#include "construction_run.h"
#include "scene_file.h"

namespace spiegel {

// The run the file describes, on `current`'s image storage and picture size. Raises
// SceneFileError as SceneFromFile does.
RunSettings RunFromFile(const RunSettings& current, const SceneFile& file,
                        const NumberLocale& locale);

// The file of a run and the option fields' texts, as typed.
SceneFile FileOfRun(const RunSettings& run, const OptionTexts& optionTexts);

}  // namespace spiegel
