/*
 * Keeps the state of one session and turns each user action into a result a front end can show.
 * run_ holds the scene, view, controls and palette that the actions read and change; a drawing run
 * collects its canvas operations in ops_, which are then moved into the result. Accepted changes
 * to the scene end in Commit, while view changes go through ChangeView. Faults derived from Error
 * mostly come back as message texts, whereas arguments outside their range throw standard
 * exceptions.
 */
#include "program.h"

#include <stdexcept>

#include "construction_run.h"
#include "errors.h"
#include "figure_fit.h"
#include "file_messages.h"
#include "picture_description.h"
#include "scene_file_run.h"
#include "scene_link.h"
#include "scene_trial.h"

namespace spiegel {

namespace {

// Keeps the last message only; a later one replaces it.
struct Messages : MessageSink {
  std::string text;
  void ShowMessage(std::string_view t) override { text = t; }
};

}  // namespace

// The history is reset last so that its starting state already holds the default scene and view.
Program::Program() {
  run_.scene = DefaultScene(locale_);
  run_.view = ViewTransform{1.0, 0, 0, 515, 391};
  history_.Reset(State());
}

void Program::SetDecimal(const std::string& separator) {
  // Counts bytes, so a separator of several UTF-8 bytes passes. The upper limit matters because
  // kMaxFloatText sizes the number buffers for at most kMaxSeparator bytes.
  if (separator.empty() || separator.size() > kMaxSeparator) {
    throw std::invalid_argument("decimal separator must be one character");
  }
  locale_.decimalSeparator = separator;
}

void Program::SetPictureSize(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
  // Scale and origin stay as they are, and nothing is redrawn here.
  run_.view.width = width;
  run_.view.height = height;
}

RunResult Program::Draw(const RunControls& controls) {
  // The controls are stored before the run and stay stored even when it is refused.
  run_ = WithControls(run_, controls);
  RunResult result;
  ops_.clear();
  Messages messages;
  // Remembered so that the result carries this run's lines and not the whole log.
  const std::size_t firstLine = log_.Count();
  bool angleRead = true;
  try {
    angleRead = Run(canvas_, log_, messages);
  } catch (const RunFilledLogError& e) {
    result.logFull = true;
    messages.ShowMessage(e.what());
  } catch (const Error& e) {
    messages.ShowMessage(e.what());
  }
  // The lines this run added (a refused run added none).
  for (std::size_t i = firstLine; i < log_.Count(); ++i) result.log.push_back(log_.Line(i));
  if (results_.lastRunKept()) result.description = results_.description();
  // A refused run leaves the picture, and so its count, as it was.
  result.imageCount = ImageCount();
  result.canvas = std::move(ops_);
  // A moved-from container has no specified content, so it is emptied explicitly.
  ops_.clear();
  result.message = std::move(messages.text);
  // Run returned false without a fault: the front end is to put the focus on this field.
  if (!angleRead) result.focus = "eWinkel";
  return result;
}

bool Program::Run(Canvas& screen, LogLines& log, MessageSink& messages) {
  // A run a fault stops still showed its changed values: they are an entry too.
  struct CommitAfter {
    Program& program;
    // Runs after results_.Draw has returned or thrown, so lastRunKept() already speaks of this
    // run. A run that was not kept makes no entry.
    ~CommitAfter() {
      if (program.results_.lastRunKept()) program.Commit();
    }
  } commit{*this};
  return results_.Draw(run_, screen, log, locale_, messages);
}

std::vector<std::string> Program::ClearPicture() {
  // Drops leftovers so that the returned list holds the clearing alone.
  ops_.clear();
  results_.Clear(run_.scene, run_.view, canvas_);
  std::vector<std::string> ops = std::move(ops_);
  ops_.clear();
  return ops;
}

// A change of the view: `change` returns the status panel to rewrite, or raises the fault that
// refused it (the view then stays as it was).
template <typename Change>
NavResult Program::ChangeView(Change change) {
  NavResult result;
  try {
    result.panel = change();
    // Made after the change, so the text shows the new view.
    result.text = StatusText(result.panel);
  } catch (const Error& e) {
    // No panel is to be rewritten; the message says why.
    result.panel = -1;
    result.message = e.what();
  }
  return result;
}

NavResult Program::Navigate(NavStep step) {
  return ChangeView([&] { return ApplyNavStep(run_.view, step); });
}

NavResult Program::FitFigure() {
  return ChangeView([&] {
    // Computed in full before the first assignment, so a fault here leaves the view whole. Only
    // scale and origin are taken over; the picture's size is not.
    const ViewTransform fitted =
        FittedView(run_.scene, results_.ShownImages(run_.scene), run_.view.width, run_.view.height);
    run_.view.scale = fitted.scale;
    run_.view.x0 = fitted.x0;
    run_.view.y0 = fitted.y0;
    return 0;
  });
}

std::optional<NavResult> Program::FitCutFigure() {
  // No value means that the figure already fits and the view was left alone, unlike a fault, which
  // comes back as a result with a message.
  if (FigureInView(run_.scene, results_.ShownImages(run_.scene), run_.view)) return std::nullopt;
  return FitFigure();
}

NavResult Program::ZoomAbout(NavStep step, double px, double py) {
  return ChangeView([&] {
    // The anchor is a member, so it lasts from one zoom step to the next.
    zoomAnchor_.Step(run_.view, step, px, py);
    return 0;
  });
}

std::string Program::StatusText(int panel) const {
  if (panel < 0 || panel > 2) throw std::out_of_range("status panels 0 to 2");
  return StatusPanelText(panel, run_.view, locale_);
}

std::string Program::MouseReadout(double px, double py) const {
  try {
    return spiegel::MouseReadout(run_.view, px, py);
  } catch (const ArithmeticError&) {
    return {};  // at extreme zoom the world position does not fit: no read-out
  }
}

Handle Program::HandleAt(int px, int py) const {
  const Handle handle = spiegel::HandleAt(run_.scene, run_.view, px, py);
  // A handle locked by the link is reported as none, so callers treat it like empty ground.
  return IsLocked(linkView_, handle) ? Handle::None : handle;
}

// Tells a press on a locked handle from a press on nothing, which HandleAt reports alike. The
// controls are applied to a copy; run_ stays unchanged.
bool Program::PressLocked(int px, int py, Pointer pointer, bool showsFigure,
                          const RunControls& controls) const {
  if (!showsFigure) return false;
  const RunSettings run = WithControls(run_, controls);
  return IsLocked(linkView_, HandleGrabbed(run.scene, run.view, px, py, pointer));
}

DragResult Program::AngleAt(int px, int py, bool tenths) const {
  DragResult result;
  try {
    // Three outcomes: an angle sets ok, no angle leaves ok and message untouched, and a fault
    // fills the message.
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

DragResult Program::DraggedValue(double start, int travelPixels) const {
  DragResult result;
  try {
    // The travel is in screen pixels, so the current scale enters into the value. run_ is not
    // changed; the caller gets only the number and its text.
    result.value = spiegel::DraggedValue(start, travelPixels, run_.view.scale);
    result.text = DraggedValueText(result.value, locale_);
    result.ok = true;
  } catch (const Error& e) {
    result.message = e.what();
  }
  return result;
}

OptionsResult Program::AcceptOptions(const OptionTexts& texts) {
  optionTexts_ = texts;  // the dialog's fields keep what was typed, also when it stays open
  Messages messages;
  OptionsResult result;
  try {
    if (const auto fault = AcceptOptionFields(run_.scene, texts, locale_)) {
      messages.ShowMessage(fault->message);
      // Tells the dialog which field the message is about. A rejected entry makes no history
      // entry.
      result.field = static_cast<int>(fault->field);
    } else {
      result.ok = true;
      Commit();
    }
  } catch (const Error& e) {
    messages.ShowMessage(e.what());
  }
  result.message = std::move(messages.text);
  return result;
}

// Reads into a separate object and replaces run_ only after both the reading and the refusal check
// have passed, so a file that fails leaves the session as it was.
SceneResult Program::OpenScene(const std::string& bytes, const std::string& name) {
  SceneResult result;
  OpenedScene opened;
  try {
    opened = ReadSceneFile(bytes, run_, locale_);
  } catch (const SceneFileError& e) {
    result.message = SceneNotOpenedMessage(name, e.what());
    return result;
  }
  const SceneFile& file = opened.file;
  if (const std::string refusal = OpenRefusal(file); !refusal.empty()) {
    result.message = SceneNotOpenedMessage(name, refusal);
    return result;
  }
  run_ = std::move(opened.run);
  // `file` refers into `opened`, and only opened.run was moved from, so the option texts and the
  // step are still intact here and below.
  optionTexts_ = file.optionen;
  Commit();
  result.ok = true;
  result.controls = ControlsOf(run_);
  result.schritt = file.schritt;
  return result;
}

SceneLinkText Program::SceneLink(const std::string& address, const RunControls& controls,
                                 int schritt) const {
  if (schritt < 0 || schritt > kMaxSceneStep) throw std::out_of_range("no such step");
  // Built from a copy with the given controls, so making a link does not change the session.
  SceneFile file = FileOfRun(WithControls(run_, controls), optionTexts_);
  file.schritt = schritt;
  SceneLinkText link;
  link.address = SceneLinkAddress(address, file);
  // Judged by the length of the finished address, not by that of the scene alone.
  link.notice = LongLinkNotice(link.address.size());
  return link;
}

// A fragment may carry a scene, view settings or both. Without a scene only the view settings
// change, and result.scene tells the caller whether `opened` means anything.
LinkResult Program::OpenLink(const std::string& fragment) {
  const LinkFragment parts = ParseLinkFragment(fragment);
  LinkResult result;
  result.view = ReadLinkView(parts);
  result.scene = parts.szene.has_value();
  if (result.scene) {
    OpenedScene opened;
    try {
      opened = ReadSceneLink(*parts.szene, run_, locale_);
    } catch (const SceneFileError& e) {
      result.opened.message = LinkNotOpenedMessage(e.what());
      return result;
    }
    // The locks in force are the last link's: a new link does not lift them.
    if (const std::string refusal = OpenRefusal(opened.file); !refusal.empty()) {
      result.opened.message = LinkNotOpenedMessage(refusal);
      return result;
    }
    run_ = std::move(opened.run);
    optionTexts_ = opened.file.optionen;
    Commit();
    result.opened.ok = true;
    result.opened.controls = ControlsOf(run_);
    result.opened.schritt = opened.file.schritt;
  }
  // Reached only when no scene was given or it was opened; the early returns above keep the
  // previous link's settings in force.
  linkView_ = result.view;
  return result;
}

// The returned reference is to the member, so its content changes with the next call or a
// successful OpenLink.
const LinkView& Program::SetLinkView(const std::string& fragment) {
  linkView_ = ReadLinkView(ParseLinkFragment(fragment));
  return linkView_;
}

void Program::SetPaletteColor(int index, int r, int g, int b) {
  if (index < 0 || index >= static_cast<int>(run_.palette.size())) {
    throw std::out_of_range("palette entries 0 to 15");
  }
  // Counts from the next run on; the present picture keeps its colours.
  run_.palette[index] = PaletteEntry(index, FromRgb(r, g, b));
}

WorksheetResult Program::MakeSheet(const RunControls& controls, int schritt,
                                   const std::string& title, bool steps) const {
  // Must precede the cast below, which would turn a negative step into a huge one. The upper end
  // is not checked here.
  if (schritt < 0) throw std::out_of_range("no such step");
  WorksheetResult result;
  WorksheetRequest request;
  request.title = title;
  request.list = steps ? WorksheetList::Steps : WorksheetList::Notes;
  request.step = static_cast<std::size_t>(schritt);
  try {
    // Combines the stored run under the given controls with the results of the last run held in
    // results_; neither is changed.
    result.sheet =
        MakeWorksheet(FileOfRun(WithControls(run_, controls), optionTexts_), results_, request);
    result.ok = true;
  } catch (const Error& e) {
    result.message = e.what();
  }
  return result;
}

}  // namespace spiegel
