// What a run leaves behind for the front ends: its steps and lines, where those stand in a log
// that others write to as well, and which runs replace them.
#include "run_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors.h"
#include "image_chains.h"
#include "recording_canvas.h"

namespace spiegel {
namespace {

struct Messages : MessageSink {
  std::vector<std::string> shown;
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
};

class RunRecordTest : public testing::Test {
 protected:
  RunRecordTest() {
    run.scene = DefaultScene();
    run.view = ViewTransform{1, 0, 0, 515, 391};
  }
  bool Draw(const char* angle, int count = 1) {
    run.controls.winkel = angle;
    run.controls.anzahl = count;
    return record.Draw(run, screen, log, {}, messages);
  }

  RunSettings run;
  std::vector<std::string> ops;
  RecordingCanvas screen{ops};
  LineList log;
  Messages messages;
  RunRecord record;
};

TEST_F(RunRecordTest, KeepsTheStepsAndLinesOfARunThatDrewAndTheLastOnesOfARefusedRun) {
  log.Add("eine Notiz");
  ASSERT_TRUE(Draw("30"));
  EXPECT_TRUE(record.lastRunKept());
  const std::vector<ConstructionStep> steps = record.steps();
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(record.lines().size(), log.Count() - 1);
  EXPECT_EQ(record.lines().front(), log.Line(1));
  EXPECT_NE(record.description().find("1 Spiegelung"), std::string::npos);

  EXPECT_FALSE(Draw("dreißig", 3));
  EXPECT_FALSE(record.lastRunKept());
  EXPECT_EQ(record.steps().size(), steps.size());
  EXPECT_NE(record.description().find("1 Spiegelung"), std::string::npos);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Eine Gleitkommazahl eingeben!"});

  record.Clear(run.scene, run.view, screen);
  EXPECT_TRUE(record.steps().empty());
  EXPECT_TRUE(record.description().empty());
  EXPECT_THROW(record.StepLinesIn(log, 1), std::out_of_range);
}

// A step's lines count while the log holds them where and as the run wrote them.
TEST_F(RunRecordTest, FindsAStepsLinesOnlyWhereTheRunWroteThem) {
  log.Add("eine Notiz");
  ASSERT_TRUE(Draw("30"));
  EXPECT_EQ(record.StepLinesIn(log, 1), 1u);
  EXPECT_EQ(record.StepLinesIn(log, 2), 1u + record.steps()[1].lineBegin);
  for (std::size_t k = 1; k <= record.steps().size(); ++k) {
    const ConstructionStep& step = record.steps()[k - 1];
    EXPECT_EQ(record.StepLinesIn(log, k).has_value(), step.lineEnd > step.lineBegin) << k;
  }

  LineList edited;  // the first line typed over, the rest as written
  edited.Add("eine Notiz");
  for (std::size_t i = 1; i < log.Count(); ++i)
    edited.Add(i == 1 ? "Scheitel: 200 ; 200" : log.Line(i));
  EXPECT_EQ(record.StepLinesIn(edited, 1), std::nullopt);
  EXPECT_EQ(record.StepLinesIn(edited, 2), record.StepLinesIn(log, 2));
  EXPECT_EQ(record.StepLinesIn(LineList(), 2), std::nullopt);

  // A full log took only the run's first lines: the others are nobody's.
  log.Clear();
  log.Add(std::string(kLogCapacity - 60, 'x'));
  EXPECT_THROW(Draw("30"), RunFilledLogError);  // after the whole picture, which is kept
  EXPECT_EQ(record.StepLinesIn(log, 1), 1u);
  EXPECT_EQ(record.StepLinesIn(log, 2), std::nullopt);
}

TEST_F(RunRecordTest, ALivePictureKeepsItsStepsOnlyWhenComplete) {
  ASSERT_TRUE(Draw("30"));
  const std::vector<std::string> lines = record.lines();
  run.controls.anzahl = 3;
  std::vector<std::string> liveOps;
  RecordingCanvas live(liveOps);
  ASSERT_TRUE(record.DrawLive(run, live, {}));
  EXPECT_GT(record.steps().size(), 7u);
  EXPECT_EQ(record.lines(), lines) << "the lines stay the last run's";
  EXPECT_EQ(log.Count(), lines.size()) << "no log";

  const std::size_t steps = record.steps().size();
  run.controls.winkel = "x";
  EXPECT_FALSE(record.DrawLive(run, live, {}));
  EXPECT_EQ(record.steps().size(), steps);
  EXPECT_TRUE(messages.shown.empty()) << "nobody is asked";
}

// With both chains the record keeps the count beside the picture and names the second chain's
// images among those shown; a live picture updates the count, a run without the option drops it.
TEST_F(RunRecordTest, KeepsTheImageCountsAndBothChainsImages) {
  run.controls.alleBilder = true;
  ASSERT_TRUE(Draw("60", 5));
  ASSERT_TRUE(record.imageCounts());
  EXPECT_EQ(*record.imageCounts(), (ImageCounts{5, 5}));
  const std::vector<Point> shown = record.ShownImages(run.scene);
  ASSERT_EQ(shown.size(), 6u) << "three of each chain, the last two on one place";
  EXPECT_EQ(shown[3], run.scene.QPunkt[1]);
  EXPECT_TRUE(SameImage(run.scene, shown[5], shown[2]));

  run.controls.winkel = "72";
  ASSERT_TRUE(record.DrawLive(run, screen, {}));
  EXPECT_EQ(*record.imageCounts(), (ImageCounts{5, 5}));

  run.controls.alleBilder = false;
  ASSERT_TRUE(Draw("60", 5));
  EXPECT_FALSE(record.imageCounts());
  EXPECT_EQ(record.ShownImages(run.scene).size(), 5u);
}

}  // namespace
}  // namespace spiegel
