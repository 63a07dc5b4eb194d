/*
 * Checks a set of controls before it replaces the one in a run value, and maps the path choice to
 * its file word and back.
 */
#include "run_controls.h"

#include <stdexcept>

#include "message_text.h"

namespace spiegel {

std::optional<std::string> ControlsFault(const RunControls& controls) {
  if (controls.hilfslinien && !controls.virtuellePunkte) {
    return "Der Eintrag " + QuotedValue("hilfslinien") + " kann nicht true sein, wenn " +
           QuotedValue("virtuellePunkte") + " false ist.";
  }
  return std::nullopt;
}

RunSettings WithControls(RunSettings run, const RunControls& controls) {
  // `run` is a copy, so a throw here leaves the caller's settings untouched.
  if (controls.anzahl < 0 || controls.anzahl > kMaxReflections) {
    throw std::out_of_range("reflection count 0 to 10");
  }
  if (const auto fault = ControlsFault(controls)) throw ControlsError(*fault);
  run.controls = controls;
  return run;
}

RunControls ControlsOf(const RunSettings& run) {
  return run.controls;
}

RunControls WithVirtualPoints(RunControls controls, bool on) {
  controls.virtuellePunkte = on;
  // Switching off must clear this too, or ControlsFault would refuse the result.
  controls.hilfslinien = on;
  return controls;
}

std::string_view PathChoiceText(PathChoice choice) {
  return choice == PathChoice::All ? "alle" : "einzeln";
}

std::optional<PathChoice> PathChoiceFromText(std::string_view text) {
  for (const PathChoice choice : {PathChoice::All, PathChoice::Single}) {
    // Matching against PathChoiceText keeps reading and writing in step; "Alle" with a capital
    // gives nothing.
    if (text == PathChoiceText(choice)) return choice;
  }
  return std::nullopt;
}

}  // namespace spiegel
