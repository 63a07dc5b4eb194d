// The controls as one value: what a run accepts of them, under the rule a scene file keeps.
#include "run_controls.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace spiegel {
namespace {

// ControlsFault returns the reason for a refusal and WithControls throws it as a ControlsError;
// both must reach the same verdict, with the same words, in each case.
TEST(RunControls, TakenIntoTheRunUnlessTheyCannotStandTogether) {
  struct Case {
    RunControls controls;
    const char* refusal;  // nullptr: taken
  };
  const Case cases[] = {
      {{"30", 1, true, true, PathChoice::All}, nullptr},
      {{"40,5", 10, true, false, PathChoice::Single}, nullptr},
      {{"abc", 0, false, false, PathChoice::All}, nullptr},  // the run reads the angle itself
      {{"30", 1, false, true, PathChoice::All},
       "Der Eintrag „hilfslinien“ kann nicht true sein, wenn „virtuellePunkte“ false ist."},
  };
  RunSettings before;
  // The offset is not one of the controls, so it must come through WithControls unchanged.
  before.view.x0 = 17;
  for (const Case& c : cases) {
    if (c.refusal) {
      EXPECT_EQ(ControlsFault(c.controls), c.refusal);
      try {
        WithControls(before, c.controls);
        ADD_FAILURE() << "taken: " << c.controls.winkel;
      } catch (const ControlsError& e) {
        EXPECT_STREQ(e.what(), c.refusal);
      }
      continue;
    }
    EXPECT_EQ(ControlsFault(c.controls), std::nullopt) << c.controls.winkel;
    const RunSettings run = WithControls(before, c.controls);
    // What went in reads back equal, even the angle text "abc", which is stored without being
    // parsed.
    EXPECT_EQ(ControlsOf(run), c.controls);
    EXPECT_EQ(run.view.x0, 17) << "the rest of the run stays";
  }
  // One below and one above the allowed counts. This fault is a std::out_of_range, not a
  // ControlsError.
  for (const int count : {-1, kMaxReflections + 1}) {
    EXPECT_THROW(WithControls(before, {"30", count, true, true, PathChoice::All}),
                 std::out_of_range);
  }
}

TEST(RunControls, PathChoiceReadsOnlyTheWordsAFileHolds) {
  EXPECT_EQ(PathChoiceFromText("alle"), PathChoice::All);
  EXPECT_EQ(PathChoiceFromText("einzeln"), PathChoice::Single);
  // The match is exact: a capital letter or a trailing space is enough to refuse a word.
  for (const char* other : {"", "Alle", "einzeln ", "1"}) {
    EXPECT_EQ(PathChoiceFromText(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace spiegel
