/*
 * Reads the eight option texts into the scene's scalars in two ways: LoadStartValues throws at a
 * text that does not read, while AcceptOptionFields returns the failing field and its message.
 * Both go through kOptionFields and its member pointers, so texts must come in that table's order,
 * and both call ApplySceneValues once the scalars are set.
 */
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

std::optional<OptionFault> AcceptOptionFields(Scene& scene,
                                              std::span<const std::string, 8> optionTexts,
                                              const NumberLocale& locale) {
  // The one message a failing field shows; the run's angle field shows it too.
  struct Collected : MessageSink {
    std::string text;
    void ShowMessage(std::string_view t) override { text = t; }
  } messages;
  for (std::size_t i = 0; i < kOptionFields.size(); ++i) {
    FieldText field(optionTexts[i]);
    if (!ReadFloatField(field, scene.*kOptionFields[i].scalar, locale, messages)) {
      return OptionFault{i, std::move(messages.text)};
    }
  }
  // Reached when all eight fields have read, so it does not run on a mix of new and old values.
  ApplySceneValues(scene);
  return std::nullopt;
}

}  // namespace spiegel
