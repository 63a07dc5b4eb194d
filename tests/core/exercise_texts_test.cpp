// What the exercise bar reads out in both editions, and the task an address fixes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exercise_texts.h"
#include "task_address.h"

namespace spiegel {
namespace {

// Indices count from zero while the texts count from one, so marker index 1 reads as Kreuz 2.
// Entries without a text, such as marker 0 and the first missed one, add no line, which leaves
// five lines from seven inputs.
TEST(ExerciseTexts, FeedbackListsSummaryCountMarkersThenMissed) {
  TaskCheck check;
  check.summary = "1 von 3 Bildern richtig.";
  check.countText = "Die Anzahl stimmt nicht.";
  check.markers = {{true, 0, ""}, {false, 1, "Zu nah am Spiegel."}, {false, 2, "Gespiegelt?"}};
  check.missed = {{0, ""}, {2, "Hinter Spiegel 2 fehlt ein Bild."}};
  EXPECT_THAT(FeedbackLines(check),
              testing::ElementsAre("1 von 3 Bildern richtig.", "Die Anzahl stimmt nicht.",
                                   "• Kreuz 2: Zu nah am Spiegel.", "• Kreuz 3: Gespiegelt?",
                                   "• Hinter Spiegel 2 fehlt ein Bild."));
  EXPECT_EQ(TaskNumberText(4711), "Nr. 4711");
  EXPECT_EQ(SolvedText(3), "Gelöst: 3");
}

// Blanks around the number are dropped, so " 12 " reads as 12, but a blank inside, a decimal point
// or leading zeros get the text refused: 007 fails although 7 is in range.
TEST(ExerciseTexts, ACountIsAWholeNumberUpToForty) {
  const struct {
    const char* text;
    // Empty means refused, which stays distinct from a count of 0.
    std::optional<int> count;
  } cases[] = {
      {"0", 0},   {"7", 7}, {" 12 ", 12}, {"40", 40},   {"41", {}},  {"100", {}},
      {"-1", {}}, {"", {}}, {"3.0", {}},  {"drei", {}}, {"1 2", {}}, {"007", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadTaskCount(c.text), c.count) << '"' << c.text << '"';
}

// Each key is looked up on its own, so seed 3 from the query joins AllImages from the fragment. Of
// a repeated key the first counts, giving 9 rather than 8.
TEST(TaskAddress, AufgabeAndArtFromTheQueryOrTheFragment) {
  const struct {
    const char* search;
    const char* fragment;
    std::optional<std::uint32_t> seed;
    std::optional<TaskKind> kind;
  } cases[] = {
      {"", "", {}, {}},
      {"?aufgabe=55191&art=bild", "", 55191, TaskKind::OneImage},
      {"", "#aufgabe=12&art=anzahl", 12, TaskKind::Count},
      {"?aufgabe=3", "#aufgabe=4&art=alle", 3, TaskKind::AllImages},  // the query wins
      {"?aufgabe=abc", "#aufgabe=4", {}, {}},                         // and a bad one too
      {"?aufgabe=123456", "", {}, {}},
      {"?art=bilder", "", {}, {}},
      {"?x=1&aufgabe=9&aufgabe=8", "", 9, {}},
      {"?aufgabe", "", {}, {}},
      {"", "#szene=1.e30&aufgabe=77", 77, {}},
  };
  for (const auto& c : cases) {
    const AddressTask task = TaskFromAddress(c.search, c.fragment);
    EXPECT_EQ(task.seed, c.seed) << c.search << c.fragment;
    EXPECT_EQ(task.kind, c.kind) << c.search << c.fragment;
  }
}

}  // namespace
}  // namespace spiegel
