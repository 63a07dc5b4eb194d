// Which step of the last run is shown and how the step controls move through the steps: the
// desktop's panel "Schritt für Schritt" and the page's step bar only draw it, pass on their
// buttons and keys, and call Tick from a timer while it plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "construction_steps.h"

namespace spiegel {

// The keys the step controls answer, whatever the toolkit calls them.
enum class StepKey { Left, Right, Home, End, Space };

class StepPlayer {
 public:
  static constexpr int kPlayIntervalMs = 1000;  // one step per second while playing

  // A new run's steps (none: no run yet): none chosen, the whole picture shown, not playing.
  void SetRun(const std::vector<ConstructionStep>& steps);

  // Step k, kept within the run's steps; nothing without steps.
  void Choose(std::int64_t k);
  void First() { Choose(1); }
  void Back() { Choose(std::int64_t(chosen_) - 1); }
  void Forward() { Choose(std::int64_t(chosen_) + 1); }
  void Last() { Choose(std::int64_t(captions_.size())); }
  // Plays from the first step when none or the last is chosen; stops when playing.
  void TogglePlaying();
  void Stop() { playing_ = false; }
  // The timer's beat while playing: the next step; playing ends on the last.
  void Tick();
  // Left and Right step back and forward, Home and End go to the first and the last step,
  // Space plays and stops.
  void Press(StepKey key);

  std::size_t count() const { return captions_.size(); }
  std::size_t chosen() const { return chosen_; }  // 0: none, the whole picture
  bool playing() const { return playing_; }

  // The texts the controls show.
  std::string CaptionText() const;   // the chosen step's caption, or what is shown instead
  std::string PositionText() const;  // "Schritt 2 von 7", "7 Schritte", or empty without steps
  std::string PlayText() const;      // "Abspielen" or "Anhalten"

 private:
  std::vector<std::string> captions_;
  std::size_t chosen_ = 0;
  bool playing_ = false;
};

}  // namespace spiegel
