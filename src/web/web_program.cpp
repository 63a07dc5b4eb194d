#include "web_program.h"

#include <stdexcept>

#include "construction_run.h"
#include "errors.h"
#include "file_messages.h"
#include "scene_trial.h"

namespace spiegel {

namespace {

struct Field : TextField {
  explicit Field(std::string t) : text(std::move(t)) {}
  std::string text;
  bool focused = false;
  std::string Text() const override { return text; }
  void SetFocus() override { focused = true; }
};

struct Messages : MessageSink {
  std::string text;
  void ShowMessage(std::string_view t) override { text = t; }
};

// Passes lines on to the log and keeps the ones it accepted.
class Appended : public LogLines {
 public:
  Appended(LogLines& log, std::vector<std::string>& accepted) : log_(log), accepted_(accepted) {}
  void Add(std::string_view line) override {
    log_.Add(line);
    accepted_.emplace_back(line);
  }
  void Clear() override { log_.Clear(); }
  std::size_t Count() const override { return log_.Count(); }
  std::string Line(std::size_t i) const override { return log_.Line(i); }

 private:
  LogLines& log_;
  std::vector<std::string>& accepted_;
};

}  // namespace

WebProgram::WebProgram() : scene_(DefaultScene(locale_)) {}

void WebProgram::SetDecimal(const std::string& separator) {
  if (separator.empty() || separator.size() > kMaxSeparator) {
    throw std::invalid_argument("decimal separator must be one character");
  }
  locale_.decimalSeparator = separator;
}

void WebProgram::SetPictureSize(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
  view_.width = width;
  view_.height = height;
}

RunResult WebProgram::Draw(const std::string& winkelText, int anz, bool virtPkt, bool hilfslinien,
                           bool einzeln) {
  if (anz < 0 || anz > kMaxReflections) throw std::out_of_range("reflection count 0 to 10");
  RunResult result;
  ops_.clear();
  Field angle(winkelText);
  Messages messages;
  Appended lines(log_, result.log);
  Drawing drawing(canvas_, view_, scene_);
  drawing.SetAuxiliaryLines(hilfslinien);
  ConstructionLog constructionLog(lines, locale_);
  PictureAndLog output(drawing, constructionLog);
  const RunInputs inputs{angle, anz, virtPkt, einzeln ? PathChoice::Single : PathChoice::All,
                         palette_};
  try {
    RunConstruction(scene_, inputs, locale_, messages, output);
  } catch (const Error& e) {
    messages.ShowMessage(e.what());
  }
  result.canvas = std::move(ops_);
  ops_.clear();
  result.message = std::move(messages.text);
  if (angle.focused) result.focus = "eWinkel";
  return result;
}

std::vector<std::string> WebProgram::ClearPicture() {
  ops_.clear();
  Drawing(canvas_, view_, scene_).ClearPicture();
  std::vector<std::string> ops = std::move(ops_);
  ops_.clear();
  return ops;
}

NavResult WebProgram::Navigate(NavStep step) {
  NavResult result;
  try {
    result.panel = ApplyNavStep(view_, step);
    result.text = StatusText(result.panel);
  } catch (const Error& e) {
    result.panel = -1;
    result.message = e.what();
  }
  return result;
}

std::string WebProgram::StatusText(int panel) const {
  if (panel < 0 || panel > 2) throw std::out_of_range("status panels 0 to 2");
  return StatusPanelText(panel, view_, locale_);
}

std::string WebProgram::MouseReadout(double px, double py) const {
  try {
    return spiegel::MouseReadout(view_, px, py);
  } catch (const ArithmeticError&) {
    return {};  // at extreme zoom the world position does not fit: no read-out
  }
}

Handle WebProgram::HandleAt(int px, int py) const {
  return spiegel::HandleAt(scene_, view_, px, py);
}

DragResult WebProgram::AngleAt(int px, int py, bool tenths) const {
  DragResult result;
  try {
    if (const auto angle = spiegel::AngleAt(scene_, view_, px, py, tenths)) {
      result.value = *angle;
      result.text = DraggedValueText(*angle, locale_);
      result.ok = true;
    }
  } catch (const Error& e) {
    result.message = e.what();
  }
  return result;
}

DragResult WebProgram::DraggedValue(double start, int travelPixels) const {
  DragResult result;
  try {
    result.value = spiegel::DraggedValue(start, travelPixels, view_.scale);
    result.text = DraggedValueText(result.value, locale_);
    result.ok = true;
  } catch (const Error& e) {
    result.message = e.what();
  }
  return result;
}

OptionsResult WebProgram::AcceptOptions(const OptionTexts& texts) {
  optionTexts_ = texts;  // the dialog's fields keep what was typed, also when it stays open
  std::array<Field, 8> fields{Field(texts[0]), Field(texts[1]), Field(texts[2]), Field(texts[3]),
                              Field(texts[4]), Field(texts[5]), Field(texts[6]), Field(texts[7])};
  std::array<TextField*, 8> pointers;
  for (std::size_t i = 0; i < fields.size(); ++i) pointers[i] = &fields[i];
  Messages messages;
  OptionsResult result;
  try {
    result.ok = AcceptOptionFields(scene_, pointers, locale_, messages);
  } catch (const Error& e) {
    messages.ShowMessage(e.what());
  }
  result.message = std::move(messages.text);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].focused) result.field = static_cast<int>(i);
  }
  return result;
}

SceneResult WebProgram::OpenScene(const std::string& bytes, const std::string& name) {
  SceneResult result;
  OpenedScene opened;
  try {
    opened = ReadSceneFile(bytes, scene_, locale_, view_.width, view_.height);
  } catch (const SceneFileError& e) {
    result.message = SceneNotOpenedMessage(name, e.what());
    return result;
  }
  const SceneFile& file = opened.file;
  scene_ = std::move(opened.scene);
  optionTexts_ = file.optionen;
  palette_ = file.farben;
  view_.x0 = file.x0;
  view_.y0 = file.y0;
  view_.scale = file.scale;
  result.ok = true;
  result.winkel = file.winkel;
  result.anzahl = file.anzahl;
  result.virtuellePunkte = file.virtuellePunkte;
  result.hilfslinien = file.hilfslinien;
  result.einzeln = file.strahlengaenge == PathChoice::Single;
  return result;
}

void WebProgram::SetPaletteColor(int index, int r, int g, int b) {
  if (index < 0 || index >= static_cast<int>(palette_.size())) {
    throw std::out_of_range("palette entries 0 to 15");
  }
  palette_[index] = PaletteEntry(index, FromRgb(r, g, b));
}

}  // namespace spiegel
