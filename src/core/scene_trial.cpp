#include "scene_trial.h"

#include "scene_file_run.h"
#include "scene_link.h"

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

namespace {

// What opening does once the text was read: the user's separator, the run, the trial.
OpenedScene Opened(const SceneFile& file, const RunSettings& current, const NumberLocale& locale) {
  OpenedScene opened;
  opened.file = WithDecimalSeparator(file, locale.decimalSeparator);
  opened.run = RunFromFile(current, opened.file, locale);
  TryScene(opened.run, locale);
  return opened;
}

}  // namespace

OpenedScene ReadSceneFile(std::string_view bytes, const RunSettings& current,
                          const NumberLocale& locale) {
  return Opened(ParseSceneFile(bytes), current, locale);
}

OpenedScene ReadSceneLink(std::string_view value, const RunSettings& current,
                          const NumberLocale& locale) {
  return Opened(SceneFromLinkValue(value), current, locale);
}

}  // namespace spiegel
