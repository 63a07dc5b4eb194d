#include "construction_steps.h"

#include <stdexcept>

namespace spiegel {

namespace {

// Extends [begin, end) by [from, to); a step's operations and lines stay one block each.
void Extend(std::size_t& begin, std::size_t& end, std::size_t from, std::size_t to) {
  if (from == to) return;
  if (begin == end) {
    begin = from;
  } else if (end != from) {
    throw std::logic_error("an element's drawing or log lines are not contiguous");
  }
  end = to;
}

std::string Number(int n) {
  return std::to_string(n);
}

std::string LegTitle(const ConstructionElement& e, int leg) {
  return "Strahlengang " + Number(e.path) + ", Abschnitt " + Number(leg) + ": ";
}

std::string Start(int from) {
  return from == 0 ? "vom Auge" : "von Spiegel " + Number(from);
}

}  // namespace

void StepRecorder::CloseVisit(std::vector<ConstructionStep>& steps, std::size_t step,
                              std::size_t ops, std::size_t lines) const {
  ConstructionStep& s = steps[step];
  Extend(s.opBegin, s.opEnd, visitOps_, ops);
  Extend(s.lineBegin, s.lineEnd, visitLines_, lines);
}

void StepRecorder::BeginElement(const ConstructionElement& element) {
  const std::size_t ops = record_.ops().size();
  if (!steps_.empty()) CloseVisit(steps_, current_, ops, lines_);
  // An element announced again continues its step; only the last few can come back.
  std::size_t found = steps_.size();
  for (std::size_t i = steps_.size(); i-- > 0 && steps_.size() - i <= 3;) {
    if (steps_[i].element == element) found = i;
  }
  if (found == steps_.size()) {
    ConstructionStep step;
    step.element = element;
    steps_.push_back(std::move(step));
  }
  current_ = found;
  visitOps_ = ops;
  visitLines_ = lines_;
  out_.BeginElement(element);
}

void StepRecorder::ClearPicture() {
  out_.ClearPicture();
  visitOps_ = 0;  // the record forgot everything before the clearing fill
}

std::vector<ConstructionStep> StepRecorder::Steps() const {
  std::vector<ConstructionStep> steps = steps_;
  if (steps.empty()) return steps;
  CloseVisit(steps, current_, record_.ops().size(), lines_);
  int path = -1, from = 0;  // the path being drawn and the mirror its next leg starts at
  for (ConstructionStep& step : steps) {
    const ConstructionElement& e = step.element;
    const bool leg = e.kind == ElementKind::Leg || e.kind == ElementKind::MissedLeg ||
                     e.kind == ElementKind::NoCrossing || e.kind == ElementKind::LastLeg;
    if (leg && e.path != path) path = e.path, from = 0;
    step.caption = StepCaption(e, from, step.opEnd > step.opBegin);
    if (e.kind == ElementKind::Leg) from = MirrorOf(e.image);
  }
  return steps;
}

std::string StepCaption(const ConstructionElement& e, int from, bool drawn) {
  const int leg = e.path - e.image + 1;  // the legs are numbered from the eye on
  const std::string aim = " in Richtung virtueller Punkt " + Number(e.image);
  switch (e.kind) {
    case ElementKind::Mirrors:
      return "Die Spiegel: Spiegel 1 und Spiegel 2 stoßen im Scheitel zusammen";
    case ElementKind::Eye:
      return "Das Auge (roter Kreis)";
    case ElementKind::Point:
      return "Der Punkt (blauer Kreis), von dem das Licht ausgeht";
    case ElementKind::VirtualPoint: {
      const std::string source = e.image == 1 ? "des Punkts" : "von Punkt " + Number(e.image - 1);
      return "Virtueller Punkt " + Number(e.image) + ": Spiegelung " + source + " an Spiegel " +
             Number(MirrorOf(e.image)) + (drawn ? "" : " (nicht eingezeichnet)");
    }
    case ElementKind::DirectPath:
      return "Strahlengang 0: das Licht geht direkt vom Punkt zum Auge";
    case ElementKind::Leg:
      return LegTitle(e, leg) + Start(from) + aim + " bis zu Spiegel " + Number(MirrorOf(e.image));
    case ElementKind::MissedLeg:
      return LegTitle(e, leg) + "die Linie " + Start(from) + aim + " trifft Spiegel " +
             Number(MirrorOf(e.image)) + " nicht – hier endet die Konstruktion";
    case ElementKind::NoCrossing:
      return LegTitle(e, leg) + "die Linie " + Start(from) + aim + " läuft parallel zu Spiegel " +
             Number(MirrorOf(e.image)) + " – kein Schnittpunkt";
    case ElementKind::LastLeg:
      if (e.path == 0) return "Strahlengang 0: das Licht geht direkt vom Punkt zum Auge";
      return LegTitle(e, e.path + 1) + Start(from) + " zum Punkt" +
             (from == 0 ? " (kein Spiegel getroffen)" : "");
  }
  return {};
}

}  // namespace spiegel
