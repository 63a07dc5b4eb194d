/*
 * Runs the construction without a screen and checks the German text that describes the result. The
 * settings of each case go through DrawConstruction, which reports to a StepRecorder, and
 * DescribeSteps turns the recorded steps and image counts into sentences. The text therefore tells
 * what was drawn, not merely what was asked for. The wording of the image counts is also checked
 * alone.
 */
#include "picture_description.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "scene_options.h"

namespace spiegel {
namespace {

struct NoMessages : MessageSink {
  void ShowMessage(std::string_view) override {}
};

// The run as a front end makes it, its steps noted, and their description.
std::string DrawAndDescribe(RunSettings& run, const NumberLocale& locale) {
  NullCanvas canvas;
  DrawingRecord record;
  record.SetArea(run.view.width, run.view.height);
  StepRecorder steps(record);
  NoMessages messages;
  try {
    DrawConstruction(run, canvas, nullptr, locale, messages, &steps);
  } catch (const Error&) {
    // The run stopped where the fault arose; the picture shows what was drawn before it.
  }
  // Reached after a fault as well: whatever steps were recorded by then are described, and for the
  // angle abc the result is an empty text.
  return DescribeSteps(run, steps.Steps(), locale, steps.imageCounts());
}

TEST(PictureDescription, NamesTheSceneAndWhatTheRunDrew) {
  const struct {
    // Kept as text so that a row can hold a decimal comma or something that is no number.
    const char* winkel;
    int anz;
    bool virtPkt;
    PathChoice choice;
    const char* separator;
    std::string expected;
    // Defaulted so that rows can leave it out. When set, the text gains a sentence on the images
    // and how many the eye sees, and a count of 1 at 60 degrees yields two virtual points.
    bool allImages = false;
  } cases[] = {
      {"30", 1, true, PathChoice::All, ",",
       "Zwei Spiegel im Winkel von 30 Grad, Auge bei (400; 150), Punkt bei (300; 180); "
       "1 Spiegelung: 1 virtueller Punkt, 1 Strahlengang."},
      {"30,5", 0, true, PathChoice::All, ",",
       "Zwei Spiegel im Winkel von 30,5 Grad, Auge bei (400; 150), Punkt bei (300; 180); "
       "0 Spiegelungen: 0 virtuelle Punkte, 0 Strahlengänge."},
      {"30", 1, false, PathChoice::Single, ".",
       "Zwei Spiegel im Winkel von 30 Grad, Auge bei (400; 150), Punkt bei (300; 180); "
       "1 Spiegelung: 0 virtuelle Punkte, 1 Strahlengang."},
      {"30", 3, true, PathChoice::Single, ".",
       "Zwei Spiegel im Winkel von 30 Grad, Auge bei (400; 150), Punkt bei (300; 180); "
       "3 Spiegelungen: 3 virtuelle Punkte, 1 Strahlengang."},
      {"30", 10, true, PathChoice::All, ".",
       "Zwei Spiegel im Winkel von 30 Grad, Auge bei (400; 150), Punkt bei (300; 180); "
       "10 Spiegelungen: 10 virtuelle Punkte, 6 Strahlengänge."},  // the 7th leaves the mirror
      {"abc", 1, true, PathChoice::All, ".", ""},  // refused: the picture stays as it was
      {"40", 10, true, PathChoice::All, ".",
       "Zwei Spiegel im Winkel von 40 Grad, Auge bei (400; 150), Punkt bei (300; 180); "
       "10 Spiegelungen: 9 virtuelle Punkte, 8 Strahlengänge. 9 Bilder, das Auge sieht 8.",
       true},
      {"60", 1, true, PathChoice::All, ".",
       "Zwei Spiegel im Winkel von 60 Grad, Auge bei (400; 150), Punkt bei (300; 180); "
       "1 Spiegelung: 2 virtuelle Punkte, 2 Strahlengänge. 2 Bilder, das Auge sieht 2.",
       true},
  };
  for (const auto& c : cases) {
    // Scene, run and description share one separator, so 30,5 is read and written back with its
    // comma.
    const NumberLocale locale{c.separator};
    RunSettings run;
    run.scene = DefaultScene(locale);
    run.controls.winkel = c.winkel;
    run.controls.anzahl = c.anz;
    run.controls.virtuellePunkte = c.virtPkt;
    run.controls.strahlengaenge = c.choice;
    run.controls.alleBilder = c.allImages;
    run.view = ViewTransform{1, 0, 0, 515, 391};
    EXPECT_EQ(DrawAndDescribe(run, locale), c.expected) << c.winkel;
  }
}

// The total alone decides between Bild and Bilder, with zero taking the plural; an eye that sees
// none gets the word keins instead of a digit.
TEST(PictureDescription, ImageCountsInWords) {
  const struct {
    ImageCounts counts;
    const char* text;
  } cases[] = {
      {{5, 3}, "5 Bilder, das Auge sieht 3"},
      {{1, 1}, "1 Bild, das Auge sieht 1"},
      {{2, 0}, "2 Bilder, das Auge sieht keins"},
      {{0, 0}, "0 Bilder, das Auge sieht keins"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageCountText(c.counts), c.text);
}

}  // namespace
}  // namespace spiegel
