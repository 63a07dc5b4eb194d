// End-to-end runs through the headless driver, as a user would set up the windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../support/known_texts.h"
#include "../support/run_process.h"

namespace spiegel {
namespace {

using testing::ElementsAreArray;
using testing_support::RunProcess;
using testing_support::SplitLines;
using Lines = std::vector<std::string>;

// Runs the driver and returns its output as lines, for runs that must end with status 0. That
// includes runs ending in a "meldung:" line; calls expected to fail use RunProcess directly. The
// check is an EXPECT because an ASSERT cannot stand in a function that returns a value.
Lines Konstruktion(const Lines& args, const std::string& input = "") {
  const auto result = RunProcess(KONSTRUKTION, args, input);
  EXPECT_EQ(result.exitCode, 0);
  return SplitLines(result.out);
}

const Lines& kOpening = known::kDefaultOpening;

// The first list is taken by value, so the shared opening stays unchanged for other cases.
Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One call of the driver with its complete expected log; the name becomes part of the test's name.
struct WholeRun {
  const char* name;
  Lines args;
  Lines expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in WholeRun's namespace. A
// failure then shows the case's name instead of its raw contents.
void PrintTo(const WholeRun& run, std::ostream* os) {
  *os << run.name;
}

class DriverWholeRun : public testing::TestWithParam<WholeRun> {};

// Compares the whole log, so an extra, missing or reordered line fails as much as a wrong number.
TEST_P(DriverWholeRun, LogMatches) {
  EXPECT_THAT(Konstruktion(GetParam().args), ElementsAreArray(GetParam().expected));
}

// Coordinates grow downwards. With the vertex at 100 ; 100, length 300 and 30 degrees, B is 100 +
// 300·cos 30° = 359.81 and 100 − 300·sin 30° = −50. An unreadable field stops the run before its
// first line, while a mirror of length 0 fails only once a reflection needs it. Names may hold
// only letters and digits here, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Examples, DriverWholeRun,
    testing::Values(
        WholeRun{"DefaultOneReflection", {}, known::DefaultRunLog()},
        WholeRun{"GermanSeparator",
                 {"--dezimal", ",", "--winkel", "30,0"},
                 {"Scheitel:: 200 ; 200", "A: 500 ; 200", "B: 459,81 ; 50", "Auge: 400 ; 150",
                  "PPunkt^[1]: 300 ; 220", "Farbe: 0", "i: 1", "j: 1", "lambda: 0,43", "mu: 0,71",
                  "r: 328,57 ; 200", "Farbe: 8388608", "AugeNeu: 328,57 ; 200",
                  "PunktNeu: 300 ; 180", "Farbe: 8388608"}},
        WholeRun{"EyeParallelToFirstMirror",
                 {"--auge", "400", "220"},
                 {"Scheitel:: 200 ; 200", "A: 500 ; 200", "B: 459.81 ; 50", "Auge: 400 ; 220",
                  "PPunkt^[1]: 300 ; 220", "Farbe: 0", "AugeNeu: 400 ; 220", "PunktNeu: 300 ; 180",
                  "Farbe: 8388608"}},
        WholeRun{"NoReflectionsAllPaths", {"--anz", "0"}, Concat(kOpening, {"Farbe: 0"})},
        WholeRun{
            "NoReflectionsSinglePath", {"--anz", "0", "--einzeln"}, Concat(kOpening, {"Farbe: 0"})},
        WholeRun{"UnreadableAngle", {"--winkel", "x"}, {"meldung: Eine Gleitkommazahl eingeben!"}},
        WholeRun{"ZeroMirrorLength",
                 {"--laenge", "0"},
                 {"Scheitel:: 200 ; 200", "A: 200 ; 200", "B: 200 ; 200", "Auge: 400 ; 150",
                  "meldung: Ungültige Gleitkommaoperation"}},
        WholeRun{"ZeroMirrorLengthWithoutReflections",
                 {"--laenge", "0", "--anz", "0"},
                 {"Scheitel:: 200 ; 200", "A: 200 ; 200", "B: 200 ; 200", "Auge: 400 ; 150",
                  "Farbe: 0"}},
        WholeRun{"UnreadableOptionKeepsTheDialogOpen",
                 {"--laenge", "abc"},
                 {"meldung: Eine Gleitkommazahl eingeben!"}},
        WholeRun{"VertexMovesTheFirstMirror",
                 {"--scheitel", "100", "100", "--anz", "0"},
                 {"Scheitel:: 100 ; 100", "A: 400 ; 100", "B: 359.81 ; -50", "Auge: 400 ; 150",
                  "Farbe: 0"}},
        WholeRun{"SevenReflectionsSinglePath",
                 {"--anz", "7", "--einzeln", "--ohne-punkte"},
                 Concat(kOpening, {"PPunkt^[1]: 300 ; 220", "PPunkt^[2]: 232.68 ; 103.4",
                                   "PPunkt^[3]: 232.68 ; 296.6", "PPunkt^[4]: 132.68 ; 123.4",
                                   "PPunkt^[5]: 132.68 ; 276.6", "PPunkt^[6]: 100 ; 220",
                                   "PPunkt^[7]: 100 ; 180", "i: 7", "j: 7", "lambda: -1",
                                   "mu: 1.67", "r: -100 ; 200"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Driver, TwoReflectionsSecondPath) {
  // Four lines of opening come first, so index 4 is the first virtual point and index 5 the
  // second.
  const Lines log = Konstruktion({"--anz", "2"});
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(log[5], "PPunkt^[2]: 232.68 ; 103.4");
  // Two legs of eight lines each and the closing colour make 17. The legs run from image 2 down to
  // image 1, the second starting where the first met its mirror.
  const Lines path2(log.end() - 17, log.end());
  EXPECT_THAT(path2, ElementsAreArray<std::string>(
                         {"i: 2", "j: 2", "lambda: 0.48", "mu: 0.46", "r: 323.5 ; 128.69",
                          "Farbe: 32768", "AugeNeu: 323.5 ; 128.69", "PunktNeu: 300 ; 180", "i: 2",
                          "j: 1", "lambda: 0.35", "mu: 0.78", "r: 305.15 ; 200", "Farbe: 32768",
                          "AugeNeu: 305.15 ; 200", "PunktNeu: 300 ; 180", "Farbe: 32768"}));
}

// The tail of a run that stops on the first leg of path `n`.
Lines StopTail(int n) {
  return {"i: " + std::to_string(n), "j: " + std::to_string(n)};
}

TEST(Driver, HighCountsStopAtPathSeven) {
  for (int n = 7; n <= 10; ++n) {
    const Lines log = Konstruktion({"--anz", std::to_string(n)});
    ASSERT_GE(log.size(), 5u) << n;
    // Lambda is the place along the mirror as a share of its length: 200 − 1·300 = −100, which
    // lies off the mirror on the far side of the vertex. The run ends there, so higher counts give
    // the same tail.
    EXPECT_THAT(
        Lines(log.end() - 5, log.end()),
        ElementsAreArray<std::string>({"i: 7", "j: 7", "lambda: -1", "mu: 1.67", "r: -100 ; 200"}))
        << n;
    // Paths 1 to 6 closed with their colours before it.
    for (const char* closing : {"Farbe: 8388608", "Farbe: 32768", "Farbe: 8421376", "Farbe: 128",
                                "Farbe: 8388736", "Farbe: 32896"}) {
      EXPECT_NE(std::find(log.begin(), log.end(), closing), log.end()) << n << closing;
    }
  }
  for (int n = 8; n <= 10; ++n) {  // the single path ends on its own first leg
    const Lines log = Konstruktion({"--anz", std::to_string(n), "--einzeln"});
    // Four lines of opening, n virtual points and the five lines of the leg that misses: 17 for n
    // = 8. No other path may appear.
    ASSERT_EQ(log.size(), 4u + n + 5u) << n;
    // Only the i and j lines are compared; the three after them depend on the path.
    EXPECT_THAT(Lines(log.end() - 5, log.end() - 3), ElementsAreArray(StopTail(n)));
  }
}

// Both chains at 30 degrees: six images each, the sixth of both on one place; the images of the
// first chain are the plain run's, and every path of both chains reaches the eye but the
// second chain's sixth, whose image the first chain's path shows.
TEST(Driver, AllImagesLogBothChainsAndTheirCount) {
  const Lines plain = Konstruktion({"--anz", "10"});
  const Lines log = Konstruktion({"--anz", "10", "--alle-bilder"});
  ASSERT_GT(log.size(), 20u);
  // Four lines of opening and six images; the plain run goes on to image 10, whereas each chain
  // here stops at six.
  EXPECT_EQ(Lines(log.begin(), log.begin() + 10), Lines(plain.begin(), plain.begin() + 10))
      << "the scene and the first six images as without the option";
  // Both sixth images lie at 100 ; 220, so 6 + 6 images count as 11.
  EXPECT_THAT(Lines(log.begin() + 10, log.begin() + 17),
              ElementsAreArray<std::string>(
                  {"QPunkt^[1]: 267.32 ; 123.4", "QPunkt^[2]: 267.32 ; 276.6",
                   "QPunkt^[3]: 167.32 ; 103.4", "QPunkt^[4]: 167.32 ; 296.6",
                   "QPunkt^[5]: 100 ; 180", "QPunkt^[6]: 100 ; 220", "Bilder: 11"}));
  Lines paths;
  // Joins each chain number with the path number on the line after it, which is why the loop stops
  // one line early.
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i].starts_with("Folge: ")) paths.push_back(log[i].substr(7) + "/" + log[i + 1]);
  }
  EXPECT_THAT(paths, ElementsAreArray<std::string>({"1/i: 1", "1/i: 2", "1/i: 3", "1/i: 4",
                                                    "1/i: 5", "1/i: 6", "2/i: 1", "2/i: 2",
                                                    "2/i: 3", "2/i: 4", "2/i: 5", "2/i: 6"}));
  EXPECT_EQ(log.back().substr(0, 3), "r: ") << "the last path misses its mirror";
}

// Half a unit above mirror 1's line the point is in front of it: at 60 degrees five images.
TEST(Driver, AllImagesOfAPointHalfAUnitOffTheMirror) {
  // Mirror 1 lies at y = 200 and y grows downwards, so 199.5 is just in front of it. A point taken
  // as lying on the mirror would give another count than 360 / 60 − 1 = 5.
  const Lines log =
      Konstruktion({"--winkel", "60", "--punkt", "300", "199.5", "--anz", "10", "--alle-bilder"});
  EXPECT_NE(std::find(log.begin(), log.end(), "Bilder: 5"), log.end());
}

// A batch answers every line: a failing one prints its message and status in its place, and
// the batch ends with the first failing line's status.
TEST(Driver, ABatchGoesOnPastAFailingLine) {
  // Each line is one run, its arguments separated by tabs.
  const std::string input =
      "--anz\t1\n"
      "--quatsch\n"
      "--szene\t/nicht/da.spiegel\n"
      "--winkel\tabc\n"
      "--anz\t2\n";
  const auto run = RunProcess(KONSTRUKTION, {"--stapel"}, input);
  // The second line fails with 2 and the third with 1; the later status must not replace the
  // first.
  EXPECT_EQ(run.exitCode, 2);
  // Each "ende" opens a new list, so five answers leave six lists and the last one must be empty.
  std::vector<Lines> answers(1);
  for (const std::string& line : SplitLines(run.out)) {
    if (line == "ende") {
      answers.emplace_back();
    } else {
      answers.back().push_back(line);
    }
  }
  ASSERT_EQ(answers.size(), 6u) << run.out;
  EXPECT_TRUE(answers[5].empty());
  // The answer equals that of a separate run. The same check on the last line shows that nothing
  // carries over from the failed lines between them.
  EXPECT_EQ(answers[0], Konstruktion({"--anz", "1"}));
  EXPECT_EQ(answers[1].front(), "konstruktion: unknown option --quatsch");
  EXPECT_EQ(answers[1].back(), "status 2");
  EXPECT_THAT(answers[2],
              ElementsAreArray<std::string>(
                  {"Die Szene „/nicht/da.spiegel“ wurde nicht geöffnet: Sie lässt sich nicht "
                   "lesen. Die Datei oder ein Ordner auf dem Weg zu ihr existiert nicht.",
                   "status 1"}));
  EXPECT_EQ(answers[3], Konstruktion({"--winkel", "abc"})) << "a message, but no failure";
  EXPECT_EQ(answers[4], Konstruktion({"--anz", "2"}));
  const auto help = RunProcess(KONSTRUKTION, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("the batch goes on"), std::string::npos) << help.out;
}

// A task of the exercise mode: its first line is a run of this driver that draws the task's
// scene, and an answer is checked marker by marker.
TEST(Driver, TasksAndTheirCheck) {
  // The number fixes the task: the same kind and number must give the same scene and question, or
  // the expected texts below no longer hold.
  const Lines task = Konstruktion({"--aufgabe", "anzahl", "10"});
  ASSERT_EQ(task.size(), 2u);
  EXPECT_EQ(task[0],
            "--winkel 72 --scheitel 257 195 --laenge 250 --punkt 306 118 --auge 411 83 --anz 10 "
            "--alle-bilder");
  EXPECT_EQ(task[1],
            "Wie viele Bilder des Punkts entstehen? Gib die Zahl ein und setze dann für jedes Bild "
            "eine Marke.");
  Lines args;
  // At the last word find returns npos, which min turns into the text's length; the next start
  // then lies past the end and the loop stops.
  for (std::size_t at = 0, end; at < task[0].size(); at = end + 1) {
    end = std::min(task[0].find(' ', at), task[0].size());
    args.push_back(task[0].substr(at, end - at));
  }
  const Lines run = Konstruktion(args);
  // 360 / 72 − 1 would be 4, but this point's place gives 5 images, which is why the answer 4 is
  // refused below.
  EXPECT_NE(std::find(run.begin(), run.end(), "Bilder: 5"), run.end());

  const std::string secondChain =
      " – Ein Bild der zweiten Folge fehlt: Spiegle den Punkt auch zuerst an Spiegel 2.";
  // Markers are separated by spaces and their coordinates by a semicolon, and a decimal comma or
  // point is read alike. Two markers hit and the third lies on the mirror, so three of the five
  // images are reported missing.
  EXPECT_THAT(
      Konstruktion({"--aufgabe", "anzahl", "10", "--anzahl", "4", "--antwort",
                    "306;272 172,1;228.49 306;195"}),
      ElementsAreArray<std::string>(
          {task[0], task[1],
           "Anzahl: Die Regel 360° : α − 1 gibt hier 4, aber es entstehen 5 Bilder. Wie viele es "
           "sind, hängt auch davon ab, wo der Punkt steht.",
           "richtig", "richtig",
           "falsch: Das Bild liegt nicht auf dem Spiegel, sondern gleich weit dahinter, wie der "
           "Punkt davor liegt.",
           "fehlt: 262.62 ; 103.9" + secondChain, "fehlt: 262.62 ; 286.1" + secondChain,
           "fehlt: 198.91 ; 265.4" + secondChain, "Richtig: 2 von 5"}));
  // An unknown kind, a missing number, an answer where the kind is "alle" and a negative number
  // are errors of usage, hence status 2.
  for (const Lines& bad :
       {Lines{"--aufgabe", "quatsch", "1"}, Lines{"--aufgabe", "alle"},
        Lines{"--aufgabe", "alle", "1", "--antwort", "1,2"}, Lines{"--aufgabe", "alle", "-1"}}) {
    EXPECT_EQ(RunProcess(KONSTRUKTION, bad).exitCode, 2) << bad[1];
  }
}

TEST(Driver, EyeBehindTheFirstMirror) {
  // The eye at y = 230 is below mirror 1 at y = 200. Drawn alone, path 2 is completed.
  const Lines single = Konstruktion({"--auge", "400", "230", "--anz", "2", "--einzeln"});
  EXPECT_EQ(single.back(), "Farbe: 32768");  // the closing segment of path 2
  const Lines all = Konstruktion({"--auge", "400", "230", "--anz", "2"});
  ASSERT_GE(all.size(), 5u);
  // With all paths, path 1 comes first and misses its mirror, so the run ends in its five lines
  // and path 2 is never reached.
  EXPECT_EQ(all[all.size() - 5], "i: 1");
  EXPECT_TRUE(all.back().starts_with("r: "));
}

TEST(Driver, ReadsNumbersLikeTheFields) {
  // Results are hexadecimal so that the exact double is compared: 0x1.ep+4 is 1.875·16 = 30. Too
  // large a number is an error, too small a one becomes 0, and a lone separator reads as 0. Spaces
  // around a number are accepted, a tab is not.
  const struct {
    const char* separator;
    std::string input;
    Lines expected;
  } cases[] = {
      {".",
       "30\n1E400\n-1E400\n1E-400\n.\n1,5\n\t1\n 2.5 \n+\n1e\n",
       {"0x1.ep+4", "fehler", "fehler", "0x0p+0", "0x0p+0", "fehler", "fehler", "0x1.4p+1",
        "fehler", "fehler"}},
      {",", "1,5\n1.5\n,\n", {"0x1.8p+0", "fehler", "0x0p+0"}},
      {".",
       std::string(100000, '9') + "\n0." + std::string(100000, '0') + "1\n",
       {"fehler", "0x0p+0"}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(Konstruktion({"--lesen", "--dezimal", c.separator}, c.input),
                ElementsAreArray(c.expected));
  }
}

TEST(Driver, RejectsBadOptions) {
  // A count above 10, a missing value, an unknown option, step 0 and a step together with --canvas
  // are refused with status 2.
  for (const Lines& args : {Lines{"--anz", "11"}, Lines{"--anz"}, Lines{"--frage"},
                            Lines{"--schritt", "0"}, Lines{"--schritt", "2", "--canvas"}}) {
    EXPECT_EQ(testing_support::RunProcess(KONSTRUKTION, args).exitCode, 2);
  }
}

// Up to a step, the log is the whole run's up to that step's last line.
TEST(Driver, LogsUpToAStep) {
  const Lines whole = Konstruktion({"--anz", "2"});
  const struct {
    int step;
    std::size_t lines;  // of the whole run's
  } cases[] = {
      {1, 3},    // the mirrors: Scheitel, A, B
      {2, 4},    // the eye
      {3, 4},    // the point has no line of its own
      {4, 5},    // virtual point 1
      {6, 7},    // the direct path's colour
      {7, 15},   // the first leg of path 1
      {11, 33},  // the last step: the whole run
  };
  // Checked first, because the loop takes ranges of up to 33 lines from this log.
  ASSERT_EQ(whole.size(), 33u);
  for (const auto& c : cases) {
    EXPECT_THAT(Konstruktion({"--anz", "2", "--schritt", std::to_string(c.step)}),
                ElementsAreArray(whole.begin(), whole.begin() + c.lines))
        << "step " << c.step;
  }
  // Status 1, not 2: the options are well formed, but this run has only 11 steps.
  EXPECT_EQ(RunProcess(KONSTRUKTION, {"--anz", "2", "--schritt", "12"}).exitCode, 1);
  // A run that misses a mirror ends with that step: its five lines up to "r".
  const Lines missed = Konstruktion({"--anz", "10"});
  // 15 lines up to the direct path's colour, 8k + 1 for each path k from 1 to 6, together 174, and
  // 5 for the miss make 194. In steps that is 14, then 27, then 1: step 42 is the last.
  ASSERT_EQ(missed.size(), 194u);
  EXPECT_THAT(Konstruktion({"--anz", "10", "--schritt", "42"}), ElementsAreArray(missed));
  // One step earlier, the five lines of the missed leg are absent.
  EXPECT_THAT(Konstruktion({"--anz", "10", "--schritt", "41"}),
              ElementsAreArray(missed.begin(), missed.end() - 5));
  EXPECT_EQ(RunProcess(KONSTRUKTION, {"--anz", "10", "--schritt", "43"}).exitCode, 1);
}

}  // namespace
}  // namespace spiegel

namespace spiegel {
namespace {

// Absurd scenes and views: each run draws or ends with one of the arithmetic messages, and no
// NaN or infinity reaches the log.
TEST(DriverHostile, ScenesAndViewsDrawOrStopCleanly) {
  // Several coordinates are close to the largest double, about 1.8E308, so that sums or products
  // of them can overflow; 1E-320 is below the smallest normal double.
  const std::vector<Lines> cases = {
      {"--laenge", "0"},
      {"--laenge", "-300"},
      {"--breite", "-5"},
      {"--winkel", "0"},
      {"--winkel", "90"},
      {"--winkel", "180"},
      {"--winkel", "360"},
      {"--winkel", "-30"},
      {"--winkel", "1E300"},
      {"--auge", "300", "200"},
      {"--auge", "200", "200"},
      {"--punkt", "200", "200"},
      {"--auge", "300", "180"},
      {"--scheitel", "1.7E308", "-1.7E308"},
      {"--laenge", "1.7E308", "--winkel", "45"},
      {"--punkt", "1E308", "-1E308"},
      {"--auge", "-1.7E308", "1.7E308"},
      {"--laenge", "1E-300"},
      {"--x0", "50000000"},  // a million pan steps either way
      {"--x0", "-50000000", "--y0", "-50000000"},
      {"--x0", "2147483647"},
      {"--scale", "6.9E15"},  // about 200 zoom steps in
      {"--scale", "1.4E-16"},
      {"--scale", "1E-320"},
  };
  const std::set<std::string> allowed = {"meldung: Ungültige Gleitkommaoperation",
                                         "meldung: Gleitkommadivision durch Null",
                                         "meldung: Gleitkommaüberlauf"};
  // Copied, not referenced, since each case gets further options appended.
  for (Lines args : cases) {
    // The highest count asks for the most paths, and --canvas puts the drawing into the checked
    // output too.
    args.insert(args.end(), {"--anz", "10", "--canvas"});
    const Lines out = Konstruktion(args);
    ASSERT_FALSE(out.empty());
    for (const std::string& line : out) {
      // In lower case one search finds any spelling of the two words. A new allowed message must
      // not contain "nan" or "inf" itself.
      std::string lower = line;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      EXPECT_EQ(lower.find("nan"), std::string::npos) << line;
      EXPECT_EQ(lower.find("inf"), std::string::npos) << line;
      if (line.starts_with("meldung: ")) {
        EXPECT_TRUE(allowed.contains(line)) << line;
        // Compares addresses, not texts, so the message must be the last line itself and not
        // merely equal to it.
        EXPECT_EQ(&line, &out.back()) << "a message ends the run";
      }
    }
  }
}

}  // namespace
}  // namespace spiegel
