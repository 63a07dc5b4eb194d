#include "scene_trial.h"

#include "construction_run.h"
#include "drawing.h"
#include "picture_only.h"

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

struct AngleText : TextField {
  std::string text;
  std::string Text() const override { return text; }
  void SetFocus() override {}
};

struct FirstMessage : MessageSink {
  std::string text;
  void ShowMessage(std::string_view t) override {
    if (text.empty()) text = t;
  }
};

}  // namespace

void TryScene(const SceneFile& file, const Scene& scene, const NumberLocale& locale, int width,
              int height) {
  Scene copy = scene;
  ViewTransform view;
  view.scale = file.scale;
  view.x0 = file.x0;
  view.y0 = file.y0;
  view.width = width;
  view.height = height;
  NoCanvas canvas;
  Drawing drawing(canvas, view, copy);
  drawing.SetAuxiliaryLines(file.hilfslinien);
  PictureOnly output(drawing);
  AngleText angle;
  angle.text = WithDecimalSeparator(file.winkel, locale.decimalSeparator);
  FirstMessage messages;
  const RunInputs inputs{angle, file.anzahl, file.virtuellePunkte, file.strahlengaenge,
                         file.farben};
  try {
    RunConstruction(copy, inputs, locale, messages, output);
  } catch (const Error& e) {
    throw SceneFileError(std::string(e.what()) + " beim Zeichnen.");
  }
  if (!messages.text.empty()) throw SceneFileError(messages.text);
}

OpenedScene ReadSceneFile(std::string_view bytes, const Scene& current, const NumberLocale& locale,
                          int width, int height) {
  OpenedScene opened;
  opened.file = WithDecimalSeparator(ParseSceneFile(bytes), locale.decimalSeparator);
  opened.scene = SceneFromFile(current, opened.file, locale);
  TryScene(opened.file, opened.scene, locale, width, height);
  return opened;
}

}  // namespace spiegel
