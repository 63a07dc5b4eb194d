#include "scene_options.h"

#include "errors.h"

namespace spiegel {

namespace {
double PlainFloat(std::string_view text, const NumberLocale& locale) {
  if (const auto value = TextToFloat(text, locale.decimalSeparator)) return *value;
  throw Error("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
}
}  // namespace

OptionTexts DefaultOptionTexts() {
  OptionTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = kOptionFields[i].defaultText;
  return texts;
}

Scene DefaultScene(const NumberLocale& locale) {
  Scene scene;
  AllocateImageStorage(scene);
  LoadStartValues(scene, DefaultOptionTexts(), kDefaultWinkelText, locale);
  return scene;
}

void LoadStartValues(Scene& scene, std::span<const std::string, 8> optionTexts,
                     std::string_view winkelText, const NumberLocale& locale) {
  for (std::size_t i = 0; i < kOptionFields.size(); ++i) {
    scene.*kOptionFields[i].scalar = PlainFloat(optionTexts[i], locale);
  }
  scene.Winkel = PlainFloat(winkelText, locale);
  ApplySceneValues(scene);
}

bool AcceptOptionFields(Scene& scene, std::span<TextField* const, 8> fields,
                        const NumberLocale& locale, MessageSink& messages) {
  for (std::size_t i = 0; i < kOptionFields.size(); ++i) {
    if (!ReadFloatField(*fields[i], scene.*kOptionFields[i].scalar, locale, messages)) {
      return false;
    }
  }
  ApplySceneValues(scene);
  return true;
}

}  // namespace spiegel
