/*
 * Keeps a 1-based position in the run's captions, with 0 for the whole picture. Buttons, keys and
 * timer beats all move it through Choose, which clamps it. Moving by hand does not end playing;
 * Stop, a new run or a Tick that reaches the last step does.
 */
#include "step_player.h"

#include <algorithm>

namespace spiegel {

void StepPlayer::SetRun(const std::vector<ConstructionStep>& steps) {
  captions_.clear();
  for (const ConstructionStep& step : steps) captions_.push_back(step.caption);
  chosen_ = 0;
  playing_ = false;
}

void StepPlayer::Choose(std::int64_t k) {
  if (captions_.empty()) return;
  // Signed, so Back from 0 asks for -1 and lands on step 1. The empty check above keeps the upper
  // bound at least 1.
  chosen_ = static_cast<std::size_t>(std::clamp<std::int64_t>(k, 1, std::int64_t(count())));
}

void StepPlayer::TogglePlaying() {
  if (playing_) {
    Stop();
    return;
  }
  if (captions_.empty()) return;
  if (chosen_ == 0 || chosen_ >= count()) First();  // from the start again
  playing_ = true;
}

void StepPlayer::Tick() {
  // A beat that arrives after Stop must not move the step.
  if (!playing_) return;
  Forward();
  if (chosen_ >= count()) Stop();
}

void StepPlayer::Press(StepKey key) {
  switch (key) {
    case StepKey::Left:
      Back();
      break;
    case StepKey::Right:
      Forward();
      break;
    case StepKey::Home:
      First();
      break;
    case StepKey::End:
      Last();
      break;
    case StepKey::Space:
      TogglePlaying();
      break;
  }
}

std::string StepPlayer::CaptionText() const {
  if (captions_.empty()) return "Noch keine Konstruktion: erst „Zeichnen“ wählen.";
  if (chosen_ == 0) return "Die ganze Konstruktion";
  return captions_[chosen_ - 1];
}

std::string StepPlayer::PositionText() const {
  if (captions_.empty()) return {};
  if (chosen_ == 0) return std::to_string(count()) + " Schritte";
  return "Schritt " + std::to_string(chosen_) + " von " + std::to_string(count());
}

std::string StepPlayer::PlayText() const {
  return playing_ ? "Anhalten" : "Abspielen";
}

}  // namespace spiegel
