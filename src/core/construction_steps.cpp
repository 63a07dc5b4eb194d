#include "construction_steps.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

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

// A caption built in one buffer: a run has many of them.
class Text {
 public:
  Text() { text_.reserve(128); }
  Text& operator<<(std::string_view part) {
    text_ += part;
    return *this;
  }
  Text& operator<<(int n) {
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    (void)ec;
    text_.append(digits, end);
    return *this;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// " der zweiten Folge" after a second-chain image or path; nothing for the first.
std::string_view Chain(int chain) {
  return chain == 2 ? " der zweiten Folge" : "";
}

Text& LegTitle(Text& t, const ConstructionElement& e, int leg) {
  return t << "Strahlengang " << e.path << Chain(e.chain) << ", Abschnitt " << leg << ": ";
}

Text& Start(Text& t, int from) {
  return from == 0 ? t << "vom Auge" : t << "von Spiegel " << from;
}

Text& Target(Text& t, const ConstructionElement& e) {
  return t << " in Richtung virtueller Punkt " << e.image << Chain(e.chain);
}

// Where the light of a leg goes: back to where the construction came from.
Text& LightTo(Text& t, int from) {
  return from == 0 ? t << " und läuft zum Auge." : t << " und läuft zu Spiegel " << from << ".";
}

// With "Alle Bilder" a failing leg ends its path only.
std::string_view Unseen(const ConstructionElement& e, std::string_view plain) {
  return e.chain == 0 ? plain : " – das Auge sieht diesen virtuellen Punkt nicht";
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
  out().BeginElement(element);
}

void StepRecorder::ClearPicture() {
  out().ClearPicture();
  visitOps_ = 0;  // the record forgot everything before the clearing fill
}

std::vector<ConstructionStep> StepRecorder::Steps() const {
  std::vector<ConstructionStep> steps = steps_;
  if (steps.empty()) return steps;
  CloseVisit(steps, current_, record_.ops().size(), lines_);
  // The path being drawn (chain and number) and the mirror its next leg starts at.
  int chain = -1, path = -1, from = 0;
  for (ConstructionStep& step : steps) {
    const ConstructionElement& e = step.element;
    const bool leg = e.kind == ElementKind::Leg || e.kind == ElementKind::MissedLeg ||
                     e.kind == ElementKind::NoCrossing || e.kind == ElementKind::LastLeg;
    if (leg && (e.path != path || e.chain != chain)) chain = e.chain, path = e.path, from = 0;
    step.caption = StepCaption(e, from, step.opEnd > step.opBegin);
    if (e.kind == ElementKind::Leg) from = MirrorOf(e.image, e.chain);
  }
  return steps;
}

std::string StepCaption(const ConstructionElement& e, int from, bool drawn) {
  const int leg = e.path - e.image + 1;  // the legs are numbered from the eye on
  const int mirror = MirrorOf(e.image, e.chain);
  Text t;
  switch (e.kind) {
    case ElementKind::Mirrors:
      return "Die Spiegel: Spiegel 1 und Spiegel 2 stoßen im Scheitel zusammen";
    case ElementKind::Eye:
      return "Das Auge (roter Kreis)";
    case ElementKind::Point:
      return "Der Punkt (blauer Kreis), von dem das Licht ausgeht";
    case ElementKind::VirtualPoint:
      t << "Virtueller Punkt " << e.image << Chain(e.chain) << ": Spiegelung ";
      if (e.image == 1) {
        t << "des Punkts";
      } else {
        t << "des virtuellen Punkts " << e.image - 1 << Chain(e.chain);
      }
      t << " an Spiegel " << mirror << (drawn ? "" : " (nicht eingezeichnet)");
      return t.Take();
    case ElementKind::ChainEnd: {
      const int next = MirrorOf(e.image + 1, e.chain);
      t << (e.chain == 2 ? "Die zweite Folge" : "Die erste Folge") << " endet: ";
      if (e.image == 0) {
        t << "Der Punkt";
      } else {
        t << "Der virtuelle Punkt " << e.image << Chain(e.chain);
      }
      // The image acts as the light's source for the next mirror.
      t << " liegt hinter Spiegel " << next << " (oder auf seiner Linie). Sein Licht kann die "
        << "spiegelnde Seite von Spiegel " << next
        << " nicht erreichen, darum entsteht dort kein weiteres Bild.";
      return t.Take();
    }
    case ElementKind::ImageCount:
      t << "Zusammen entstehen " << e.image << (e.image == 1 ? " Bild" : " verschiedene Bilder");
      return t.Take();
    case ElementKind::DirectPath:
      return "Strahlengang 0: das Licht geht direkt vom Punkt zum Auge";
    case ElementKind::Leg:
      Target(Start(LegTitle(t, e, leg), from), e)
          << " bis zu Spiegel " << mirror << ". Das Licht kommt von Spiegel " << mirror;
      LightTo(t, from);
      return t.Take();
    case ElementKind::MissedLeg:
      Target(Start(LegTitle(t, e, leg) << "die Linie ", from), e)
          << " trifft Spiegel " << mirror << " nicht"
          << Unseen(e, " – hier endet die Konstruktion");
      return t.Take();
    case ElementKind::NoCrossing:
      Target(Start(LegTitle(t, e, leg) << "die Linie ", from), e)
          << " läuft parallel zu Spiegel " << mirror << Unseen(e, " – kein Schnittpunkt");
      return t.Take();
    case ElementKind::LastLeg:
      if (e.path == 0) return "Strahlengang 0: das Licht geht direkt vom Punkt zum Auge";
      Start(LegTitle(t, e, e.path + 1), from)
          << " zum Punkt" << (from == 0 ? " (kein Spiegel getroffen)" : "")
          << ". Das Licht kommt vom Punkt";
      LightTo(t, from);
      return t.Take();
  }
  return {};
}

}  // namespace spiegel
