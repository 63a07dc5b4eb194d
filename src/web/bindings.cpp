// The JavaScript face of Program: plain arrays, strings and objects for the page.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "canvas.h"
#include "count_text.h"
#include "exercise_texts.h"
#include "menu_items.h"
#include "navigation.h"
#include "number_text.h"
#include "page_exercise.h"
#include "program.h"
#include "recording_canvas.h"
#include "scene_file.h"
#include "scene_options.h"
#include "separator_hint.h"
#include "task_address.h"
#include "worksheet.h"

using emscripten::val;

namespace spiegel {
namespace {

// One object per item, filled by `fill(object, item)`.
template <typename Items, typename Fill>
val Objects(const Items& items, Fill fill) {
  val array = val::array();
  for (const auto& item : items) {
    val object = val::object();
    fill(object, item);
    array.call<void>("push", object);
  }
  return array;
}

// One string across the boundary, split in JavaScript: far cheaper than a call per line. No
// line holds a line end: the log splits text at them and drawing operations have none.
val Strings(const std::vector<std::string>& items) {
  if (items.empty()) return val::array();
  std::size_t size = 0;
  for (const std::string& s : items) size += s.size() + 1;
  std::string joined;
  joined.reserve(size);
  for (const std::string& s : items) {
    if (&s != &items.front()) joined += '\n';
    joined += s;
  }
  return val(joined).call<val>("split", std::string("\n"));
}

// A view step by the name the page gives it; another name is a misuse.
NavStep Step(const std::string& name) {
  const std::optional<NavStep> step = NavStepFromName(name);
  if (!step) val::global("Error").new_("unknown view step " + name).throw_();
  return *step;
}

// The page's menus from the core's table: the menus, then the items the page has.
val MenuTable() {
  const auto text = [](std::string_view s) { return val(std::string(s)); };
  val table = val::object();
  table.set("menus", Objects(Menus(), [&](val& object, const Menu& menu) {
              object.set("id", text(menu.id));
              object.set("label", text(menu.label));
            }));
  val items = val::array();
  for (const MenuItem& item : MenuItems()) {
    if (!item.page) continue;
    val object = val::object();
    object.set("menu", text(item.menu));
    object.set("id", text(item.id));
    object.set("label", text(item.label));
    val keys = val::array();
    for (std::string_view key : item.keys) {
      if (!key.empty()) keys.call<void>("push", text(key));
    }
    object.set("keys", keys);
    object.set("checkable", item.checkable);
    object.set("separator", item.separator);
    object.set("inTask", item.inTask);
    items.call<void>("push", object);
  }
  table.set("items", items);
  return table;
}

// The exercise bar's texts and the count it takes.
std::string TaskNumber(double seed) {
  return TaskNumberText(static_cast<std::uint32_t>(seed));
}

// {count} for a count the task takes, {message} with the refusal for any other text.
val ReadCount(const std::string& text) {
  val result = val::object();
  const std::optional<int> count = ReadTaskCount(text);
  result.set("count", count ? val(*count) : val::null());
  result.set("message", count ? std::string() : std::string(kTaskCountRefusal));
  return result;
}

// The task an address fixes: {seed, kind}, each null where the address fixes none.
val AddressTaskOf(const std::string& search, const std::string& fragment) {
  const AddressTask task = TaskFromAddress(search, fragment);
  val result = val::object();
  result.set("seed", task.seed ? val(*task.seed) : val::null());
  result.set("kind", task.kind ? val(std::string(TaskKindWord(*task.kind))) : val::null());
  return result;
}

val DashDot() {
  val pattern = val::array();
  for (int length : kDashDot) pattern.call<void>("push", length);
  return pattern;
}

// The run's controls from the page, keyed as a scene file keys them; a missing key or a value
// of the wrong type is a misuse.
RunControls Controls(const val& from) {
  const auto member = [&](const char* key, const char* type) {
    const val v = from[key];
    if (v.typeOf().as<std::string>() != type) {
      throw std::invalid_argument(std::string("controls.") + key + " must be a " + type);
    }
    return v;
  };
  RunControls controls;
  controls.winkel = member("winkel", "string").as<std::string>();
  const double count = member("anzahl", "number").as<double>();
  if (count != static_cast<int>(count)) throw std::invalid_argument("controls.anzahl: whole");
  controls.anzahl = static_cast<int>(count);
  controls.virtuellePunkte = member("virtuellePunkte", "boolean").as<bool>();
  controls.hilfslinien = member("hilfslinien", "boolean").as<bool>();
  const auto choice = PathChoiceFromText(member("strahlengaenge", "string").as<std::string>());
  if (!choice) throw std::invalid_argument("controls.strahlengaenge: \"alle\" or \"einzeln\"");
  controls.strahlengaenge = *choice;
  // Optional, as in a scene file.
  if (!from["dickeLinien"].isUndefined()) {
    controls.dickeLinien = member("dickeLinien", "boolean").as<bool>();
  }
  if (!from["alleBilder"].isUndefined()) {
    controls.alleBilder = member("alleBilder", "boolean").as<bool>();
  }
  return controls;
}

val ControlsValue(const RunControls& controls) {
  val result = val::object();
  result.set("winkel", controls.winkel);
  result.set("anzahl", controls.anzahl);
  result.set("virtuellePunkte", controls.virtuellePunkte);
  result.set("hilfslinien", controls.hilfslinien);
  result.set("strahlengaenge", std::string(PathChoiceText(controls.strahlengaenge)));
  result.set("dickeLinien", controls.dickeLinien);
  result.set("alleBilder", controls.alleBilder);
  return result;
}

// A view change for the page: the status panel to rewrite (-1: refused) and its text, or the
// message that refused it.
val NavValue(const NavResult& r) {
  val result = val::object();
  result.set("panel", r.panel);
  result.set("text", r.text);
  result.set("message", r.message);
  return result;
}

// "Virtuelle Punkte" clicked: the controls with the auxiliary lines following it.
val VirtualPointsClicked(const val& controls, bool on) {
  return ControlsValue(WithVirtualPoints(Controls(controls), on));
}
bool AuxiliaryLinesOfferedIn(const val& controls) {
  return AuxiliaryLinesOffered(Controls(controls));
}

// The controls a run starts with: the page's first figure.
val DefaultControls() {
  return ControlsValue(RunControls{});
}

// A misuse from the page (a count outside 0..10, an unknown panel) becomes a JavaScript Error
// with the reason, instead of an opaque WebAssembly exception.
template <typename F>
auto Guarded(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::exception& e) {
    val::global("Error").new_(std::string(e.what())).throw_();
  }
  throw std::logic_error("unreachable");
}

// The handles by the names the page uses.
constexpr std::array<std::pair<Handle, const char*>, 5> kHandleNames{{
    {Handle::None, "none"},
    {Handle::Scheitel, "scheitel"},
    {Handle::MirrorEnd, "mirrorEnd"},
    {Handle::Auge, "auge"},
    {Handle::Punkt, "punkt"},
}};

std::string HandleName(Handle handle) {
  for (const auto& [h, name] : kHandleNames) {
    if (h == handle) return name;
  }
  return "none";
}

val Drag(const DragResult& r) {
  val result = val::object();
  result.set("ok", r.ok);
  result.set("value", r.value);
  result.set("text", r.text);
  result.set("message", r.message);
  return result;
}

// What a link asks of the page: the plain view, the controls that are read-only (by id), the
// words for a screen reader and the message for unknown lock names.
val LinkViewValue(const LinkView& view) {
  val result = val::object();
  result.set("schlicht", view.schlicht);
  result.set("locked", Strings(LockedControls(view)));
  result.set("announcement", LinkViewAnnouncement(view));
  result.set("message", UnknownLocksMessage(view));
  return result;
}

class ProgramFace {
 public:
  void setDecimal(const std::string& separator) {
    Guarded([&] { program_.SetDecimal(separator); });
  }
  void setPictureSize(int width, int height) {
    Guarded([&] { program_.SetPictureSize(width, height); });
  }

  void startView(int width, int height) {
    Guarded([&] { program_.StartView(width, height); });
  }

  std::string describeCleared() { return spiegel::Program::DescribeCleared(); }

  val draw(const val& controls) {
    const RunResult r = Guarded([&] { return program_.Draw(Controls(controls)); });
    val result = val::object();
    result.set("canvas", Strings(r.canvas));
    result.set("log", Strings(r.log));
    result.set("message", r.message);
    result.set("focus", r.focus);
    result.set("description", r.description);
    result.set("logFull", r.logFull);
    result.set("imageCount", r.imageCount);
    return result;
  }

  val clearPicture() { return Strings(program_.ClearPicture()); }

  // The step bar: the last run's steps, each step's picture and log lines, and what a click
  // on the picture picks.
  val steps() {
    return Objects(program_.Steps(), [](val& item, const StepInfo& step) {
      item.set("caption", step.caption);
      item.set("lineCount", step.lineCount);
    });
  }
  val stepLines(int k) {
    const StepLines lines = Guarded([&] { return program_.LinesOfStep(k); });
    val result = val::object();
    result.set("first", lines.first);
    result.set("count", lines.count);
    return result;
  }
  val stepPicture(int k) {
    return Strings(Guarded([&] { return program_.StepPicture(k); }));
  }
  val wholePicture() { return Strings(program_.WholePicture()); }

  // The step bar's player: the bar passes on its buttons, keys and timer, and shows its state.
  void resetStepPlayer() { program_.ResetStepPlayer(); }
  void chooseStep(int k) { program_.stepPlayer().Choose(k); }
  void stepAction(const std::string& name) {
    using Move = void (StepPlayer::*)();
    static constexpr std::pair<const char*, Move> kMoves[] = {
        {"first", &StepPlayer::First},        {"back", &StepPlayer::Back},
        {"forward", &StepPlayer::Forward},    {"last", &StepPlayer::Last},
        {"play", &StepPlayer::TogglePlaying}, {"stop", &StepPlayer::Stop},
        {"tick", &StepPlayer::Tick},
    };
    for (const auto& [moveName, move] : kMoves) {
      if (name == moveName) return (program_.stepPlayer().*move)();
    }
    val::global("Error").new_("unknown step action " + name).throw_();
  }
  // A key as the browser names it (KeyboardEvent.key): whether it is one of the player's.
  bool stepKey(const std::string& key) {
    static constexpr std::pair<const char*, StepKey> kKeys[] = {
        {"ArrowLeft", StepKey::Left}, {"ArrowRight", StepKey::Right}, {"Home", StepKey::Home},
        {"End", StepKey::End},        {" ", StepKey::Space},
    };
    for (const auto& [keyName, stepKey] : kKeys) {
      if (key == keyName) {
        program_.stepPlayer().Press(stepKey);
        return true;
      }
    }
    return false;
  }
  val stepState() {
    const StepPlayer& player = program_.stepPlayer();
    val state = val::object();
    state.set("count", static_cast<int>(player.count()));
    state.set("chosen", static_cast<int>(player.chosen()));
    state.set("playing", player.playing());
    state.set("interval", StepPlayer::kPlayIntervalMs);
    state.set("caption", player.CaptionText());
    state.set("position", player.PositionText());
    state.set("play", player.PlayText());
    return state;
  }
  int stepAt(int upTo, int x, int y) {
    return Guarded([&] { return program_.StepAt(upTo, x, y); });
  }

  val navigate(const std::string& name) { return NavValue(program_.Navigate(Step(name))); }

  val zoomAbout(const std::string& name, double px, double py) {
    const NavStep step = Step(name);
    if (step != NavStep::ZoomIn && step != NavStep::ZoomOut)
      val::global("Error").new_("no zoom step: " + name).throw_();
    return NavValue(program_.ZoomAbout(step, px, py));
  }

  val fitFigure() { return NavValue(program_.FitFigure()); }
  // As fitFigure where the view cuts the figure; null where it lies inside the picture.
  val fitCutFigure() {
    const auto r = program_.FitCutFigure();
    return r ? NavValue(*r) : val::null();
  }

  std::string statusText(int panel) {
    return Guarded([&] { return program_.StatusText(panel); });
  }
  std::string mouseReadout(double px, double py) { return program_.MouseReadout(px, py); }

  val viewState() {
    val result = val::object();
    result.set("scale", program_.view().scale);
    result.set("x0", program_.view().x0);
    result.set("y0", program_.view().y0);
    return result;
  }

  std::string handleAt(int px, int py) { return HandleName(program_.HandleAt(px, py)); }
  val angleAt(int px, int py, bool tenths) { return Drag(program_.AngleAt(px, py, tenths)); }
  val draggedValue(double start, int travelPixels) {
    return Drag(program_.DraggedValue(start, travelPixels));
  }

  // `pointerType` as the browser's pointer events name it: "mouse", "pen" or "touch".
  // `controls`: the page's controls at the press, read into the run value as "Zeichnen" reads them.
  std::string beginDrag(int px, int py, const std::string& pointerType, bool showsFigure,
                        const val& controls) {
    const Pointer pointer = pointerType == "touch" ? Pointer::Finger
                            : pointerType == "pen" ? Pointer::Pen
                                                   : Pointer::Mouse;
    return HandleName(Guarded([&] {
      // A handle the link locks: the press grabs nothing, not even the picture.
      if (program_.PressLocked(px, py, pointer, showsFigure, Controls(controls))) {
        program_.EndDrag();
        return Handle::None;
      }
      return program_.BeginDrag(px, py, pointer, showsFigure, Controls(controls));
    }));
  }
  val moveDrag(int px, int py, bool tenths) {
    const DragStep step = program_.MoveDrag(px, py, tenths);
    val result = val::object();
    result.set("changed", step.changed);
    result.set("winkel", step.winkel);
    return result;
  }
  void endDrag() { program_.EndDrag(); }
  // The live picture's operations and its count text; null when the run was refused: the
  // page keeps the last picture.
  val drawLive(const val& controls) {
    return LiveValue(Guarded([&] { return program_.DrawLive(Controls(controls)); }));
  }
  // As drawLive, of the program's own run value (a drag's move sets it): no field of the page
  // goes back to the core.
  val drawOwnLive() {
    return LiveValue(Guarded([&] { return program_.DrawLive(program_.controls()); }));
  }

  // `schritt`: the step the step bar shows, 0 for none.
  std::string sceneText(const val& controls, int schritt) {
    return Guarded([&] { return program_.SceneText(Controls(controls), schritt); });
  }

  // "Link kopieren": the page's address with the scene, and the notice for a long link.
  val sceneLink(const std::string& address, const val& controls, int schritt) {
    const SceneLinkText link =
        Guarded([&] { return program_.SceneLink(address, Controls(controls), schritt); });
    val result = val::object();
    result.set("address", link.address);
    result.set("notice", link.notice);
    return result;
  }

  std::string defaultWorksheetTitle() { return kDefaultWorksheetTitle; }
  // "Arbeitsblatt": why the page cannot print this title, or "".
  std::string titleProblem(const std::string& title) {
    return WorksheetTitleProblem(title).value_or("");
  }
  // The worksheet's parts for the page's print: `ok`, else `message` says why not.
  val worksheetContent(const val& controls, int schritt, const std::string& title, bool steps) {
    const WorksheetResult r =
        Guarded([&] { return program_.MakeSheet(Controls(controls), schritt, title, steps); });
    val result = val::object();
    result.set("ok", r.ok);
    result.set("message", r.message);
    result.set("title", r.sheet.title);
    result.set("values", Objects(r.sheet.values, [](val& item, const WorksheetValue& v) {
                 item.set("label", v.label);
                 item.set("text", v.text);
               }));
    val captions = val::array();
    for (const std::string& c : r.sheet.captions) captions.call<void>("push", c);
    result.set("captions", captions);
    result.set("rest", r.sheet.rest);
    // The page's own words, as the PDF prints them.
    result.set("nameLabel", std::string(kWorksheetName));
    result.set("dateLabel", std::string(kWorksheetDate));
    result.set("notesHeading", std::string(kWorksheetNotes));
    return result;
  }
  // The core's one-page PDF: `bytes` a Uint8Array of its own, or `message` why not.
  val worksheetPdf(const val& controls, int schritt, const std::string& title, bool steps) {
    const WorksheetResult r =
        Guarded([&] { return program_.MakeSheet(Controls(controls), schritt, title, steps); });
    val result = val::object();
    result.set("ok", r.ok);
    result.set("message", r.message);
    if (r.ok) {
      const std::string pdf = Guarded([&] { return WorksheetPdf(r.sheet); });
      // The view lives in the module's memory; the page gets a copy.
      const val view = val(emscripten::typed_memory_view(
          pdf.size(), reinterpret_cast<const unsigned char*>(pdf.data())));
      result.set("bytes", val::global("Uint8Array").new_(view));
    }
    return result;
  }

  // The part of the address after '#' (with or without it): `scene` whether it held one, then
  // as openScene; `view` what the link asks of the page, taken over unless the scene was refused.
  val openLink(const std::string& fragment) {
    const LinkResult r = program_.OpenLink(fragment);
    val result = val::object();
    result.set("scene", r.scene);
    result.set("ok", r.opened.ok);
    result.set("message", r.opened.message);
    result.set("controls", ControlsValue(r.opened.controls));
    result.set("schritt", r.opened.schritt);
    result.set("view", LinkViewValue(r.view));
    return result;
  }
  // The view and locks of a fragment whose scene the page restores from its history.
  val setLinkView(const std::string& fragment) {
    return LinkViewValue(program_.SetLinkView(fragment));
  }

  // The line the message box adds where a number was typed with the other separator.
  std::string separatorHint(const std::string& text) {
    return SeparatorHint(text, program_.locale());
  }

  val optionTexts() {
    const OptionTexts& texts = program_.optionTexts();
    return Strings({texts.begin(), texts.end()});
  }

  val acceptOptions(val texts) {
    const auto list = emscripten::vecFromJSArray<std::string>(texts);
    if (list.size() != 8) val::global("Error").new_(std::string("eight option texts")).throw_();
    OptionTexts fields;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = list[i];
    const OptionsResult r = program_.AcceptOptions(fields);
    val result = val::object();
    result.set("ok", r.ok);
    result.set("message", r.message);
    result.set("field", r.field);
    return result;
  }

  // The file's bytes as they are: the core checks the encoding, as on the desktop.
  val openScene(const std::string& name, const std::string& bytes) {
    const SceneResult r = program_.OpenScene(bytes, name);
    val result = val::object();
    result.set("ok", r.ok);
    result.set("message", r.message);
    result.set("controls", ControlsValue(r.controls));
    result.set("schritt", r.schritt);
    return result;
  }

  val palette() {
    const Palette& entries = program_.palette();
    return Strings({entries.begin(), entries.end()});
  }
  // The colour choice's swatches: each entry's name and its colour as "#rrggbb", read by the
  // core's one reading of the entry format.
  val paletteSwatches() {
    const Palette& entries = program_.palette();
    int index = 0;
    return Objects(entries, [&index](val& swatch, const auto& entry) {
      swatch.set("name", PaletteEntryName(index++));
      swatch.set("color", ColorText(HexColor(entry)));
    });
  }
  // The count a typed text gives, or null: the rule the desktop's count field follows.
  val readReflectionCount(const std::string& text) {
    const auto count = ReadReflectionCount(text);
    return count ? val(*count) : val::null();
  }
  int stepReflectionCount(int count, int delta) { return SteppedReflectionCount(count, delta); }
  std::string singlePathText(int count) { return SinglePathText(count); }
  // Reading more of a scene file than this is pointless: the core refuses a larger one, and one
  // byte more tells it.
  double maxSceneFileBytes() { return static_cast<double>(kMaxSceneFileBytes); }

  void setPaletteColor(int index, int r, int g, int b) {
    Guarded([&] { program_.SetPaletteColor(index, r, g, b); });
  }

  // "Rückgängig" and "Wiederholen": what was taken back ("szene", "marken" or ""); after
  // "szene" the page shows controls() and draws as "Zeichnen" does.
  std::string undo() { return UndoneWord(program_.Undo()); }
  std::string redo() { return UndoneWord(program_.Redo()); }
  bool canUndo() const { return program_.CanUndo(); }
  bool canRedo() const { return program_.CanRedo(); }
  // The program's controls, keyed as a scene file keys them.
  val controls() const { return ControlsValue(program_.controls()); }
  // While a task runs the program opens no scene.
  bool taskRuns() const { return program_.taskRuns(); }
  std::string linkRefusalInTask() const { return program_.LinkRefusalInTask(); }

  Program& program() { return program_; }

  val logLines() { return Strings(program_.log().lines()); }
  void clearLog() { program_.log().Clear(); }
  // Refused text changes nothing; the desktop only beeps, so there is no message text.
  val appendLogText(const std::string& text) { return Outcome(program_.log().AppendText(text)); }
  val setLogText(const std::string& text) { return Outcome(program_.log().SetText(text)); }

 private:
  static val LiveValue(const std::optional<LiveResult>& live) {
    if (!live) return val::null();
    val result = val::object();
    result.set("canvas", Strings(live->canvas));
    result.set("imageCount", live->imageCount);
    return result;
  }
  static std::string UndoneWord(Undone undone) {
    switch (undone) {
      case Undone::Scene:
        return "szene";
      case Undone::Markers:
        return "marken";
      case Undone::Nothing:
        break;
    }
    return {};
  }
  static val Outcome(bool ok) {
    val result = val::object();
    result.set("ok", ok);
    result.set("message", std::string());
    return result;
  }

  Program program_;
};

// The exercise "Aufgabe": the page forwards pointer and keys here and shows what comes back. A
// call before a task, with an unknown kind or a marker that is not there changes nothing and
// answers null (or a German message).
class Exercise {
 public:
  explicit Exercise(ProgramFace& program) : exercise_(program.program()) {}

  // The message for an unknown kind, or empty when the task started.
  std::string start(const std::string& kind, double seed) {
    if (seed < 0 || seed > 4294967295.0 || seed != static_cast<std::uint32_t>(seed)) {
      return "Die Nummer der Aufgabe muss eine ganze Zahl von 0 bis 4294967295 sein.";
    }
    if (!exercise_.Start(kind, static_cast<std::uint32_t>(seed))) {
      return "Diese Art der Aufgabe gibt es nicht: „" + kind + "“.";
    }
    return {};
  }
  // The program opens scenes again.
  void end() { exercise_.End(); }
  void setPictureSize(int width, int height) {
    if (width >= 0 && height >= 0) exercise_.SetPictureSize(width, height);
  }
  val press(int x, int y) {
    if (!exercise_.started()) return val::null();
    const auto i = exercise_.session().Press(exercise_.View(), x, y);
    return i ? val(static_cast<int>(*i)) : val::null();
  }
  val markerAt(int x, int y) const {
    if (!exercise_.started()) return val::null();
    const auto i = exercise_.session().MarkerAt(exercise_.View(), x, y);
    return i ? val(static_cast<int>(*i)) : val::null();
  }
  bool moveTo(int i, int x, int y) {
    if (!Open(i)) return false;
    exercise_.session().MoveTo(static_cast<std::size_t>(i), exercise_.View(), x, y);
    return true;
  }
  bool moveBy(int i, int dx, int dy) {
    if (!Open(i)) return false;
    exercise_.session().MoveBy(static_cast<std::size_t>(i), exercise_.View(), dx, dy);
    return true;
  }
  bool remove(int i) {
    if (!Open(i)) return false;
    exercise_.session().Remove(static_cast<std::size_t>(i));
    return true;
  }
  int markerCount() const { return static_cast<int>(exercise_.session().markers().size()); }
  bool checked() const { return exercise_.session().check().has_value(); }

  // `count`: the number typed for "Wie viele Bilder?", or null.
  val check(const val& count) {
    if (!exercise_.started()) return val::null();
    std::optional<int> number;
    if (count.isNumber()) number = count.as<int>();
    const TaskCheck& r = exercise_.session().Check(number, exercise_.View());
    val result = val::object();
    result.set("summary", r.summary);
    result.set("countText", r.countText);
    result.set("countRight", r.countRight ? val(*r.countRight) : val::null());
    result.set("markers", Objects(r.markers, [](val& item, const MarkerVerdict& m) {
                 item.set("right", m.right);
                 item.set("hint", m.hint);
               }));
    result.set("missed", Objects(r.missed, [](val& item, const MissedImage& m) {
                 item.set("hint", m.hint);
               }));
    result.set("lines", Strings(FeedbackLines(r)));
    return result;
  }

  int solved() const { return exercise_.session().solved(); }
  std::string question() const { return exercise_.session().task().question; }
  double seed() const { return exercise_.session().task().seed; }
  std::string kind() const { return std::string(TaskKindWord(exercise_.session().task().kind)); }
  // `chosen`: the marker framed as chosen, -1 for none.
  val picture(int chosen) const {
    if (!exercise_.started()) return val::array();
    return Strings(Guarded([&] { return exercise_.Picture(chosen); }));
  }

 private:
  bool Open(int i) const { return exercise_.HasMarker(i) && !checked(); }

  PageExercise exercise_;
};

// The option fields a handle's drag moves, x first; none for the mirror end.
val HandleFields(const std::string& name) {
  for (const auto& [handle, handleName] : kHandleNames) {
    if (name != handleName) continue;
    const auto fields = FieldsOf(handle);
    if (!fields) return val::array();
    return Strings({kOptionFields[fields->x].name, kOptionFields[fields->y].name});
  }
  val::global("Error").new_("unknown handle " + name).throw_();
  return val::array();
}

val TextToNumber(const std::string& text, const std::string& separator) {
  const auto value = TextToFloat(text, separator);
  val result = val::object();
  result.set("ok", value.has_value());
  result.set("value", value.value_or(0.0));
  return result;
}

}  // namespace
}  // namespace spiegel

EMSCRIPTEN_BINDINGS(spiegelung) {
  using spiegel::ProgramFace;
  emscripten::class_<ProgramFace>("Program")
      .constructor<>()
      .function("setDecimal", &ProgramFace::setDecimal)
      .function("undo", &ProgramFace::undo)
      .function("redo", &ProgramFace::redo)
      .function("canUndo", &ProgramFace::canUndo)
      .function("canRedo", &ProgramFace::canRedo)
      .function("controls", &ProgramFace::controls)
      .function("taskRuns", &ProgramFace::taskRuns)
      .function("linkRefusalInTask", &ProgramFace::linkRefusalInTask)
      .function("setPictureSize", &ProgramFace::setPictureSize)
      .function("startView", &ProgramFace::startView)
      .function("describeCleared", &ProgramFace::describeCleared)
      .function("draw", &ProgramFace::draw)
      .function("clearPicture", &ProgramFace::clearPicture)
      .function("steps", &ProgramFace::steps)
      .function("stepLines", &ProgramFace::stepLines)
      .function("stepPicture", &ProgramFace::stepPicture)
      .function("wholePicture", &ProgramFace::wholePicture)
      .function("resetStepPlayer", &ProgramFace::resetStepPlayer)
      .function("chooseStep", &ProgramFace::chooseStep)
      .function("stepAction", &ProgramFace::stepAction)
      .function("stepKey", &ProgramFace::stepKey)
      .function("stepState", &ProgramFace::stepState)
      .function("stepAt", &ProgramFace::stepAt)
      .function("navigate", &ProgramFace::navigate)
      .function("fitFigure", &ProgramFace::fitFigure)
      .function("fitCutFigure", &ProgramFace::fitCutFigure)
      .function("zoomAbout", &ProgramFace::zoomAbout)
      .function("statusText", &ProgramFace::statusText)
      .function("mouseReadout", &ProgramFace::mouseReadout)
      .function("viewState", &ProgramFace::viewState)
      .function("handleAt", &ProgramFace::handleAt)
      .function("angleAt", &ProgramFace::angleAt)
      .function("draggedValue", &ProgramFace::draggedValue)
      .function("beginDrag", &ProgramFace::beginDrag)
      .function("moveDrag", &ProgramFace::moveDrag)
      .function("endDrag", &ProgramFace::endDrag)
      .function("drawLive", &ProgramFace::drawLive)
      .function("drawOwnLive", &ProgramFace::drawOwnLive)
      .function("sceneText", &ProgramFace::sceneText)
      .function("sceneLink", &ProgramFace::sceneLink)
      .function("defaultWorksheetTitle", &ProgramFace::defaultWorksheetTitle)
      .function("titleProblem", &ProgramFace::titleProblem)
      .function("worksheetContent", &ProgramFace::worksheetContent)
      .function("worksheetPdf", &ProgramFace::worksheetPdf)
      .function("openLink", &ProgramFace::openLink)
      .function("setLinkView", &ProgramFace::setLinkView)
      .function("separatorHint", &ProgramFace::separatorHint)
      .function("optionTexts", &ProgramFace::optionTexts)
      .function("acceptOptions", &ProgramFace::acceptOptions)
      .function("openScene", &ProgramFace::openScene)
      .function("palette", &ProgramFace::palette)
      .function("paletteSwatches", &ProgramFace::paletteSwatches)
      .function("readReflectionCount", &ProgramFace::readReflectionCount)
      .function("stepReflectionCount", &ProgramFace::stepReflectionCount)
      .function("singlePathText", &ProgramFace::singlePathText)
      .function("maxSceneFileBytes", &ProgramFace::maxSceneFileBytes)
      .function("setPaletteColor", &ProgramFace::setPaletteColor)
      .function("logLines", &ProgramFace::logLines)
      .function("clearLog", &ProgramFace::clearLog)
      .function("appendLogText", &ProgramFace::appendLogText)
      .function("setLogText", &ProgramFace::setLogText);
  emscripten::class_<spiegel::Exercise>("Exercise")
      .constructor<ProgramFace&>()
      .function("start", &spiegel::Exercise::start)
      .function("end", &spiegel::Exercise::end)
      .function("setPictureSize", &spiegel::Exercise::setPictureSize)
      .function("press", &spiegel::Exercise::press)
      .function("markerAt", &spiegel::Exercise::markerAt)
      .function("moveTo", &spiegel::Exercise::moveTo)
      .function("moveBy", &spiegel::Exercise::moveBy)
      .function("remove", &spiegel::Exercise::remove)
      .function("markerCount", &spiegel::Exercise::markerCount)
      .function("checked", &spiegel::Exercise::checked)
      .function("check", &spiegel::Exercise::check)
      .function("solved", &spiegel::Exercise::solved)
      .function("question", &spiegel::Exercise::question)
      .function("seed", &spiegel::Exercise::seed)
      .function("kind", &spiegel::Exercise::kind)
      .function("picture", &spiegel::Exercise::picture);
  emscripten::function("handleFields", &spiegel::HandleFields);
  emscripten::function("textToNumber", &spiegel::TextToNumber);
  emscripten::function("defaultControls", &spiegel::DefaultControls);
  emscripten::function("menuTable", &spiegel::MenuTable);
  emscripten::function("dashDot", &spiegel::DashDot);
  emscripten::function("withVirtualPoints", &spiegel::VirtualPointsClicked);
  emscripten::function("auxiliaryLinesOffered", &spiegel::AuxiliaryLinesOfferedIn);
  emscripten::function("taskNumberText", &spiegel::TaskNumber);
  emscripten::function("solvedText", &spiegel::SolvedText);
  emscripten::function("readTaskCount", &spiegel::ReadCount);
  emscripten::function("maxTaskCount",
                       emscripten::optional_override([] { return spiegel::kMaxTaskCount; }));
  emscripten::function("taskFromAddress", &spiegel::AddressTaskOf);
}
