// Dragging on the picture and the live picture that follows it: the desktop's rules from the
// core's handles, on this program's scene, option texts and view.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "construction_run.h"
#include "errors.h"
#include "picture_only.h"
#include "web_program.h"

namespace spiegel {

namespace {

// While the pointer moves nobody is asked anything: a refused value just keeps the last one.
struct QuietField : TextField {
  explicit QuietField(std::string t) : text(std::move(t)) {}
  std::string text;
  std::string Text() const override { return text; }
  void SetFocus() override {}
};

struct QuietMessages : MessageSink {
  bool refused = false;
  void ShowMessage(std::string_view) override { refused = true; }
};

}  // namespace

Handle WebProgram::BeginDrag(int px, int py, bool finger, bool showsFigure) {
  Handle handle = Handle::None;
  if (showsFigure) {
    handle = finger ? HandleNear(scene_, view_, px, py, kTouchReachPixels)
                    : spiegel::HandleAt(scene_, view_, px, py);
  }
  ActiveDrag drag{handle, px, py, double(view_.x0), double(view_.y0)};
  if (const auto fields = FieldsOf(handle)) {
    drag.startX = scene_.*kOptionFields[fields->x].scalar;
    drag.startY = scene_.*kOptionFields[fields->y].scalar;
  }
  drag_ = drag;
  return handle;
}

DragStep WebProgram::MoveDrag(int px, int py, bool tenths) {
  DragStep step;
  if (!drag_) return step;
  const ActiveDrag& d = *drag_;
  try {
    if (d.handle == Handle::MirrorEnd) {
      if (const auto angle = spiegel::AngleAt(scene_, view_, px, py, tenths)) {
        step.winkel = DraggedValueText(*angle, locale_);
        step.changed = true;  // the page compares with the field's text
      }
      return step;
    }
    const std::int32_t x = spiegel::DraggedValue(d.startX, px - d.pressX, view_.scale);
    const std::int32_t y = spiegel::DraggedValue(d.startY, py - d.pressY, view_.scale);
    if (d.handle == Handle::None) {
      step.changed = x != view_.x0 || y != view_.y0;
      view_.x0 = x;
      view_.y0 = y;
      return step;
    }
    const FieldPair fields = *FieldsOf(d.handle);
    const std::string textX = DraggedValueText(x, locale_), textY = DraggedValueText(y, locale_);
    if (optionTexts_[fields.x] == textX && optionTexts_[fields.y] == textY) return step;
    optionTexts_[fields.x] = textX;
    optionTexts_[fields.y] = textY;
    // The scene takes the texts as when the options dialog closes with OK.
    std::array<QuietField, 8> adapters{QuietField(optionTexts_[0]), QuietField(optionTexts_[1]),
                                       QuietField(optionTexts_[2]), QuietField(optionTexts_[3]),
                                       QuietField(optionTexts_[4]), QuietField(optionTexts_[5]),
                                       QuietField(optionTexts_[6]), QuietField(optionTexts_[7])};
    std::array<TextField*, 8> pointers;
    for (std::size_t i = 0; i < adapters.size(); ++i) pointers[i] = &adapters[i];
    QuietMessages quiet;
    AcceptOptionFields(scene_, pointers, locale_, quiet);
    step.changed = true;
  } catch (const Error&) {
    // Beyond the representable range: the values stay at the last position that fitted.
  }
  return step;
}

std::optional<std::vector<std::string>> WebProgram::DrawLive(const std::string& winkelText, int anz,
                                                             bool virtPkt, bool hilfslinien,
                                                             bool einzeln) {
  if (anz < 0 || anz > kMaxReflections) throw std::out_of_range("reflection count 0 to 10");
  // A canvas of its own that starts with the picture's pen: a refused run leaves the
  // picture's canvas and the page's pen as they were.
  std::vector<std::string> ops;
  RecordingCanvas live(ops);
  live.SetPen(canvas_.pen());
  QuietField angle(winkelText);
  QuietMessages quiet;
  Drawing drawing(live, view_, scene_);
  drawing.SetAuxiliaryLines(hilfslinien);
  PictureOnly output(drawing);
  const RunInputs inputs{angle, anz, virtPkt, einzeln ? PathChoice::Single : PathChoice::All,
                         palette_};
  try {
    RunConstruction(scene_, inputs, locale_, quiet, output);
  } catch (const Error&) {
    return std::nullopt;
  }
  if (quiet.refused) return std::nullopt;
  canvas_.SetPen(live.pen());
  ops_.clear();
  return ops;
}

}  // namespace spiegel
