// A scene as a file: everything that makes the figure, as versioned JSON text. The format is
// described in the README ("Scene files"); reading checks every value, since a file may come
// from anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "construction_run.h"
#include "errors.h"
#include "scene.h"
#include "scene_options.h"

namespace spiegel {

inline constexpr int kSceneFileVersion = 1;
inline constexpr std::string_view kSceneFileFormat = "spiegelung-szene";
// Far more than any scene needs; a larger file is refused before it is parsed.
inline constexpr std::size_t kMaxSceneFileBytes = 64 * 1024;
// The zoom buttons' reach from 1, with room to spare; beyond it the picture cannot be drawn.
inline constexpr double kMinSceneScale = 1e-6;
inline constexpr double kMaxSceneScale = 1e6;

inline constexpr int kMaxSceneStep = 100000;

struct SceneFile {
  OptionTexts optionen = DefaultOptionTexts();  // as typed, in the order of kOptionFields
  RunControls controls;
  Palette farben = DefaultPalette();
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  double scale = 1.0;
  int schritt = 0;  // the step the step panel showed, 1 to kMaxSceneStep; 0: the whole picture

  bool operator==(const SceneFile&) const = default;
};

// Why a scene file was refused, in German, without the file's name.
class SceneFileError : public Error {
 public:
  using Error::Error;
};

// Parses and checks the file's bytes; raises SceneFileError on anything it would not write.
SceneFile ParseSceneFile(std::string_view bytes);

// The file's text: UTF-8 JSON, keys in a fixed order, ending with a line end.
std::string WriteSceneFile(const SceneFile& file);

// A number text with every '.' and ',' as `separator`: these fields hold no thousands
// separators, so either mark in a file can only be the decimal one, whatever the settings of
// the machine that wrote it.
std::string WithDecimalSeparator(std::string_view text, std::string_view separator);
// The same for the option texts and the angle text of a scene.
SceneFile WithDecimalSeparator(SceneFile file, std::string_view separator);

// The scene values the file's texts give, read as the options dialog reads its fields (with
// either decimal separator) and with ApplySceneValues; `current` supplies the image storage.
// Raises SceneFileError naming the field whose text does not read; the angle text must read
// too.
Scene SceneFromFile(const Scene& current, const SceneFile& file, const NumberLocale& locale);

}  // namespace spiegel
