// The step controls' player: where each move, key and beat of the timer leaves it, and what the
// controls then read.
#include "step_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace spiegel {
namespace {

// Feeds lists of moves to a StepPlayer and compares its chosen step, its playing flag and its
// texts with what is expected. Steps count from 1, and 0 means that none is chosen. In the first
// test a fresh player serves each row, so the rows stay independent; the second keeps one player
// throughout, so the order of its calls matters. The captions made here carry their step's number,
// which shows whose caption was read.
std::vector<ConstructionStep> Steps(std::size_t n) {
  std::vector<ConstructionStep> steps(n);
  for (std::size_t i = 0; i < n; ++i) steps[i].caption = "Schritt Nummer " + std::to_string(i + 1);
  return steps;
}

TEST(StepPlayer, MovesKeysAndBeatsOnARunOfFiveSteps) {
  using Move = std::function<void(StepPlayer&)>;
  // Press takes an argument, so the key is bound in a lambda to fit Move. Forward, Tick and the
  // like go into the table as plain member pointers, which std::function calls on the player it is
  // given.
  const auto key = [](StepKey k) { return [k](StepPlayer& p) { p.Press(k); }; };
  struct Case {
    const char* what;
    std::vector<Move> moves;
    std::size_t chosen;
    bool playing;
  };
  const Case cases[] = {
      {"a new run", {}, 0, false},
      {"forward from none", {&StepPlayer::Forward}, 1, false},
      {"back stays at the first", {&StepPlayer::First, &StepPlayer::Back}, 1, false},
      {"forward stays at the last", {&StepPlayer::Last, &StepPlayer::Forward}, 5, false},
      {"beyond the last", {[](StepPlayer& p) { p.Choose(99); }}, 5, false},
      {"below the first", {[](StepPlayer& p) { p.Choose(-3); }}, 1, false},
      {"keys", {key(StepKey::End), key(StepKey::Left), key(StepKey::Left)}, 3, false},
      {"Home, Right", {key(StepKey::Home), key(StepKey::Right)}, 2, false},
      {"play from none starts at the first", {key(StepKey::Space)}, 1, true},
      {"play from the last starts again", {&StepPlayer::Last, &StepPlayer::TogglePlaying}, 1, true},
      {"play from the middle goes on there",
       {[](StepPlayer& p) { p.Choose(3); }, &StepPlayer::TogglePlaying, &StepPlayer::Tick},
       4,
       true},
      {"a beat on the fourth ends playing on the last",
       {[](StepPlayer& p) { p.Choose(4); }, &StepPlayer::TogglePlaying, &StepPlayer::Tick},
       5,
       false},
      {"play again stops", {&StepPlayer::TogglePlaying, &StepPlayer::TogglePlaying}, 1, false},
      {"a beat while stopped does nothing", {&StepPlayer::First, &StepPlayer::Tick}, 1, false},
  };
  for (const Case& c : cases) {
    StepPlayer player;
    player.SetRun(Steps(5));
    for (const Move& move : c.moves) move(player);
    EXPECT_EQ(player.chosen(), c.chosen) << c.what;
    EXPECT_EQ(player.playing(), c.playing) << c.what;
    EXPECT_EQ(player.PlayText(), c.playing ? "Anhalten" : "Abspielen") << c.what;
  }
}

TEST(StepPlayer, TextsWithoutARunForTheWholeRunAndForAStep) {
  StepPlayer player;
  // Without a run there is no step to choose or play, so both calls must leave the player as it
  // was.
  player.Forward();
  player.TogglePlaying();
  EXPECT_EQ(player.chosen(), 0u);
  EXPECT_FALSE(player.playing());
  EXPECT_EQ(player.CaptionText(), "Noch keine Konstruktion: erst „Zeichnen“ wählen.");
  EXPECT_EQ(player.PositionText(), "");

  player.SetRun(Steps(7));
  EXPECT_EQ(player.CaptionText(), "Die ganze Konstruktion");
  EXPECT_EQ(player.PositionText(), "7 Schritte");
  player.Choose(2);
  EXPECT_EQ(player.CaptionText(), "Schritt Nummer 2");
  EXPECT_EQ(player.PositionText(), "Schritt 2 von 7");

  // Playing from step 2 gives the next SetRun both a chosen step and a playing flag to clear.
  player.TogglePlaying();
  player.SetRun(Steps(3));  // a new run ends playing and chooses none
  EXPECT_EQ(player.chosen(), 0u);
  EXPECT_FALSE(player.playing());
}

}  // namespace
}  // namespace spiegel
