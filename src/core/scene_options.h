// The eight option fields that feed the scene scalars: start-up conversion and the checked
// transfer when the options dialog closes.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "scene.h"

namespace spiegel {

struct OptionField {
  const char* name;
  const char* defaultText;
  double Scene::*scalar;
};

// In the order the fields are read and checked.
inline constexpr std::array<OptionField, 8> kOptionFields{{
    {"eScheitelX", "200", &Scene::ScheitelX},
    {"eScheitelY", "200", &Scene::ScheitelY},
    {"eLaenge", "300", &Scene::Laenge},
    {"eBreite", "5", &Scene::Breite},
    {"eAugeX", "400", &Scene::AugeX},
    {"eAugeY", "150", &Scene::AugeY},
    {"ePunktX", "300", &Scene::PunktX},
    {"ePunktY", "180", &Scene::PunktY},
}};

inline constexpr const char* kDefaultWinkelText = "30";

using OptionTexts = std::array<std::string, 8>;

// The fields' texts as the options dialog starts with them.
OptionTexts DefaultOptionTexts();

// The scene as the program starts: the default texts read, the image storage allocated.
Scene DefaultScene(const NumberLocale& locale = {});

// Start-up: plain conversion of the option texts and the angle text, then ApplySceneValues.
// The texts are the built-in defaults; one that does not read raises an Error.
void LoadStartValues(Scene& scene, std::span<const std::string, 8> optionTexts,
                     std::string_view winkelText, const NumberLocale& locale);

// The field that stopped AcceptOptionFields (an index into kOptionFields), and the message
// that says why.
struct OptionFault {
  std::size_t field;
  std::string message;
};

// Closing the options dialog: each text through ReadFloatField in order, stopping at the first
// failure, which is returned (the caller shows the message and focuses the field); the scene
// keeps the values read before it and 0 for it. When all read, ApplySceneValues.
std::optional<OptionFault> AcceptOptionFields(Scene& scene,
                                              std::span<const std::string, 8> optionTexts,
                                              const NumberLocale& locale);

}  // namespace spiegel
