#include "scene_trial.h"

#include "scene_file_run.h"

namespace spiegel {

namespace {

struct FirstMessage : MessageSink {
  std::string text;
  void ShowMessage(std::string_view t) override {
    if (text.empty()) text = t;
  }
};

}  // namespace

void TryScene(const RunSettings& run, const NumberLocale& locale) {
  RunSettings copy = run;
  NullCanvas canvas;  // where things would be drawn is where a view out of range fails
  FirstMessage messages;
  try {
    DrawConstruction(copy, canvas, nullptr, locale, messages);
  } catch (const Error& e) {
    throw SceneFileError(std::string(e.what()) + " beim Zeichnen.");
  }
  if (!messages.text.empty()) throw SceneFileError(messages.text);
}

OpenedScene ReadSceneFile(std::string_view bytes, const RunSettings& current,
                          const NumberLocale& locale) {
  OpenedScene opened;
  opened.file = WithDecimalSeparator(ParseSceneFile(bytes), locale.decimalSeparator);
  opened.run = RunFromFile(current, opened.file, locale);
  TryScene(opened.run, locale);
  return opened;
}

}  // namespace spiegel
