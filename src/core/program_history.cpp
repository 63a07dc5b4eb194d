// Undo and redo, and the guard every way of opening a scene passes: the history of what a
// scene file holds, the task's markers while a task runs, and the locks of a link.
#include <algorithm>
#include <string>

#include "file_messages.h"
#include "number_text.h"
#include "program.h"
#include "scene_file.h"
#include "scene_file_run.h"

namespace spiegel {

namespace {

constexpr std::string_view kTaskRefusal =
    "Während einer Aufgabe öffnet das Programm keine Szene. Beenden Sie zuerst die Aufgabe.";

// The scene's own values; the points follow from them.
bool SameValues(const Scene& a, const Scene& b) {
  return std::all_of(kOptionFields.begin(), kOptionFields.end(),
                     [&](const OptionField& f) { return a.*f.scalar == b.*f.scalar; }) &&
         a.Winkel == b.Winkel;
}

// Two texts of a number field that give the same value ("40", "40,0") are the same value.
bool SameNumber(const std::string& a, const std::string& b) {
  const auto x = TextToFloat(WithDecimalSeparator(a, "."), ".");
  const auto y = TextToFloat(WithDecimalSeparator(b, "."), ".");
  return x && y ? *x == *y : a == b;
}

}  // namespace

bool operator==(const SceneState& a, const SceneState& b) {
  return a.file == b.file && SameValues(a.scene, b.scene);
}

SceneState Program::State() const {
  SceneFile file = FileOfRun(run_, optionTexts_);
  // The view is no entry of its own, and no part of one.
  const SceneFile plain;
  file.x0 = plain.x0;
  file.y0 = plain.y0;
  file.scale = plain.scale;
  return {std::move(file), run_.scene};
}

// The entry's own values, not its texts read again: a text the options refused stays in the
// fields as typed, and an entry must come back all the same.
void Program::Restore(const SceneState& state) {
  run_.scene = state.scene;
  run_.controls = state.file.controls;
  run_.palette = state.file.farben;
  optionTexts_ = state.file.optionen;
}

bool Program::Commit() {
  return history_.Record(State());
}

bool Program::CanUndo() const {
  return taskRuns_ ? exercise_.CanUndo() : history_.CanUndo();
}

bool Program::CanRedo() const {
  return taskRuns_ ? exercise_.CanRedo() : history_.CanRedo();
}

Undone Program::Undo() {
  if (taskRuns_) return exercise_.Undo() ? Undone::Markers : Undone::Nothing;
  // A change that made no entry (a refused run) goes with the entry before the shown one.
  const SceneState* state = history_.Undo();
  if (!state) return Undone::Nothing;
  Restore(*state);
  return Undone::Scene;
}

Undone Program::Redo() {
  if (taskRuns_) return exercise_.Redo() ? Undone::Markers : Undone::Nothing;
  const SceneState* state = history_.Redo();
  if (!state) return Undone::Nothing;
  Restore(*state);
  return Undone::Scene;
}

bool Program::StartTask(const std::string& kindWord, std::uint32_t seed) {
  const auto kind = TaskKindFromWord(kindWord);
  if (!kind) return false;
  exercise_.Start(*kind, seed);
  taskRuns_ = true;
  taskStarted_ = true;
  return true;
}

std::string Program::LinkRefusalInTask() const {
  return taskRuns_ ? LinkNotOpenedMessage(kTaskRefusal) : std::string();
}

std::string Program::OpenRefusal(const SceneFile& opened) const {
  if (taskRuns_) return std::string(kTaskRefusal);
  const SceneFile current = FileOfRun(run_, optionTexts_);
  std::string changed;
  for (const LockedValue value : linkView_.locks) {
    LinkView one;
    one.locks = {value};
    bool differs = false;
    for (const std::string& control : LockedControls(one)) {
      if (control == "eWinkel") {
        differs |= !SameNumber(current.controls.winkel, opened.controls.winkel);
      } else if (control == "eAnz") {
        differs |= current.controls.anzahl != opened.controls.anzahl;
      } else {
        for (std::size_t i = 0; i < kOptionFields.size(); ++i) {
          if (control == kOptionFields[i].name) {
            differs |= !SameNumber(current.optionen[i], opened.optionen[i]);
          }
        }
      }
    }
    if (differs) changed += (changed.empty() ? "" : ", ") + std::string(LockWord(value));
  }
  if (changed.empty()) return {};
  return "Die Szene würde gesperrte Werte ändern (" + changed + ").";
}

}  // namespace spiegel
