#include "scene_trial.h"

#include "scene_file_run.h"

namespace spiegel {

namespace {

// Takes every operation and keeps none: the trial run computes where things would be drawn,
// which is where a view far out of range fails.
class NoCanvas : public Canvas {
 public:
  Pen pen() const override { return pen_; }
  void SetPen(Pen pen) override { pen_ = pen; }
  void SetBrush(Brush) override {}
  void FillRect(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void Polygon(std::span<const PixelPoint>) override {}
  void Ellipse(int, int, int, int) override {}

 private:
  Pen pen_;
};

struct FirstMessage : MessageSink {
  std::string text;
  void ShowMessage(std::string_view t) override {
    if (text.empty()) text = t;
  }
};

}  // namespace

void TryScene(const RunSettings& run, const NumberLocale& locale) {
  RunSettings copy = run;
  NoCanvas canvas;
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
