/*
 * Holds the run's settings and the option texts for the page and turns each request into a plain
 * result: operations, log lines, values or a message. Draw stores the controls, sends one run to
 * the page's canvas and to the step record at once, and keeps the steps with their log lines;
 * ClearPicture drops all of these together. Accepted options and an opened scene change stored
 * values only, so the picture follows with the next Draw. Core errors become message texts, while
 * arguments out of range throw standard exceptions.
 */
#include "web_program.h"

#include <stdexcept>

#include "construction_run.h"
#include "errors.h"
#include "file_messages.h"
#include "picture_description.h"
#include "scene_trial.h"

namespace spiegel {

namespace {

// Keeps the latest message only: a second one replaces the first, and the text stays empty when
// nothing was reported.
struct Messages : MessageSink {
  std::string text;
  void ShowMessage(std::string_view t) override { text = t; }
};

// Passes lines on to the log and keeps the ones it accepted.
class Appended : public LogLines {
 public:
  Appended(LogLines& log, std::vector<std::string>& accepted) : log_(log), accepted_(accepted) {}
  void Add(std::string_view line) override {
    // The log goes first: if it throws, the line is not counted as accepted, and the result lists
    // only what the log took.
    log_.Add(line);
    accepted_.emplace_back(line);
  }
  void Clear() override { log_.Clear(); }
  std::size_t Count() const override { return log_.Count(); }
  std::string Line(std::size_t i) const override { return log_.Line(i); }

 private:
  // Both are borrowed: the log and the list must outlive this object.
  LogLines& log_;
  std::vector<std::string>& accepted_;
};

}  // namespace

WebProgram::WebProgram() {
  run_.scene = DefaultScene(locale_);
  run_.view = ViewTransform{1.0, 0, 0, 515, 391};
}

void WebProgram::SetDecimal(const std::string& separator) {
  // size() counts bytes: a character outside ASCII has two to four of them in UTF-8.
  if (separator.empty() || separator.size() > kMaxSeparator) {
    throw std::invalid_argument("decimal separator must be one character");
  }
  locale_.decimalSeparator = separator;
}

void WebProgram::SetPictureSize(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
  run_.view.width = width;
  run_.view.height = height;
}

RunSettings WebProgram::WithControls(const std::string& winkelText, int anz, bool virtPkt,
                                     bool hilfslinien, bool einzeln) const {
  if (anz < 0 || anz > kMaxReflections) throw std::out_of_range("reflection count 0 to 10");
  // Works on a copy, so run_ changes only when the caller stores the result, as Draw does.
  RunSettings run = run_;
  run.angleText = winkelText;
  run.reflections = anz;
  run.virtualPoints = virtPkt;
  run.auxiliaryLines = hilfslinien;
  run.paths = einzeln ? PathChoice::Single : PathChoice::All;
  return run;
}

RunResult WebProgram::Draw(const std::string& winkelText, int anz, bool virtPkt, bool hilfslinien,
                           bool einzeln) {
  // Stored before the run, so the controls stay in force even when the run is refused. A count out
  // of range throws here, before anything has changed.
  run_ = WithControls(winkelText, anz, virtPkt, hilfslinien, einzeln);
  RunResult result;
  ops_.clear();
  Messages messages;
  Appended lines(log_, result.log);
  // Read before the run adds lines: the steps number their lines from 0, and LinesOfStep adds this
  // index to find them in the log.
  const std::size_t firstLine = log_.Count();
  record_.SetArea(run_.view.width, run_.view.height);
  TeeCanvas canvas(canvas_, record_);
  StepRecorder recorder(record_);
  bool angleRead = true;
  try {
    // An error can come after drawing, as with a full log, so the operations and steps gathered
    // until then are still used below.
    angleRead = DrawConstruction(run_, canvas, &lines, locale_, messages, &recorder);
  } catch (const Error& e) {
    messages.ShowMessage(e.what());
  }
  // A refused run draws nothing and leaves the last run's steps.
  if (std::vector<ConstructionStep> steps = recorder.Steps(); !steps.empty()) {
    result.description = DescribeSteps(run_, steps, locale_);
    steps_ = std::move(steps);
    stepLogFirst_ = firstLine;
    stepLines_ = result.log;
  }
  result.canvas = std::move(ops_);
  // A moved-from vector has unspecified contents, so it is emptied before it records again.
  ops_.clear();
  result.message = std::move(messages.text);
  if (!angleRead) result.focus = "eWinkel";
  return result;
}

std::vector<std::string> WebProgram::ClearPicture() {
  steps_.clear();
  stepLines_.clear();
  record_.Clear();
  ops_.clear();
  Drawing(canvas_, run_.view, run_.scene).ClearPicture();
  std::vector<std::string> ops = std::move(ops_);
  ops_.clear();
  return ops;
}

NavResult WebProgram::Navigate(NavStep step) {
  NavResult result;
  try {
    result.panel = ApplyNavStep(run_.view, step);
    result.text = StatusText(result.panel);
  } catch (const Error& e) {
    // No panel has this number, so the page can tell a refused step from panels 0 to 2.
    result.panel = -1;
    result.message = e.what();
  }
  return result;
}

std::string WebProgram::StatusText(int panel) const {
  if (panel < 0 || panel > 2) throw std::out_of_range("status panels 0 to 2");
  return StatusPanelText(panel, run_.view, locale_);
}

std::string WebProgram::MouseReadout(double px, double py) const {
  try {
    // The qualifier reaches the core's free function; the bare name would find only this member.
    return spiegel::MouseReadout(run_.view, px, py);
  } catch (const ArithmeticError&) {
    return {};  // at extreme zoom the world position does not fit: no read-out
  }
}

Handle WebProgram::HandleAt(int px, int py) const {
  return spiegel::HandleAt(run_.scene, run_.view, px, py);
}

DragResult WebProgram::AngleAt(int px, int py, bool tenths) const {
  DragResult result;
  try {
    if (const auto angle = spiegel::AngleAt(run_.scene, run_.view, px, py, tenths)) {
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
    result.value = spiegel::DraggedValue(start, travelPixels, run_.view.scale);
    result.text = DraggedValueText(result.value, locale_);
    result.ok = true;
  } catch (const Error& e) {
    result.message = e.what();
  }
  return result;
}

OptionsResult WebProgram::AcceptOptions(const OptionTexts& texts) {
  optionTexts_ = texts;  // the dialog's fields keep what was typed, also when it stays open
  Messages messages;
  OptionsResult result;
  try {
    // A refused field comes back as a value with its number; an exception brings a message but no
    // field.
    if (const auto fault = AcceptOptionFields(run_.scene, texts, locale_)) {
      messages.ShowMessage(fault->message);
      result.field = static_cast<int>(fault->field);
    } else {
      result.ok = true;
    }
  } catch (const Error& e) {
    messages.ShowMessage(e.what());
  }
  result.message = std::move(messages.text);
  return result;
}

SceneResult WebProgram::OpenScene(const std::string& bytes, const std::string& name) {
  SceneResult result;
  OpenedScene opened;
  try {
    // No member is assigned until reading has succeeded; a refused file returns with its message
    // first.
    opened = ReadSceneFile(bytes, run_, locale_);
  } catch (const SceneFileError& e) {
    result.message = SceneNotOpenedMessage(name, e.what());
    return result;
  }
  const SceneFile& file = opened.file;
  // Moves only the run out of opened; file refers to its other member and stays valid below.
  run_ = std::move(opened.run);
  optionTexts_ = file.optionen;
  result.ok = true;
  result.winkel = file.winkel;
  result.anzahl = file.anzahl;
  result.virtuellePunkte = file.virtuellePunkte;
  result.hilfslinien = file.hilfslinien;
  result.einzeln = file.strahlengaenge == PathChoice::Single;
  return result;
}

void WebProgram::SetPaletteColor(int index, int r, int g, int b) {
  if (index < 0 || index >= static_cast<int>(run_.palette.size())) {
    throw std::out_of_range("palette entries 0 to 15");
  }
  run_.palette[index] = PaletteEntry(index, FromRgb(r, g, b));
}

}  // namespace spiegel
