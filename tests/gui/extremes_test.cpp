// Hostile scenes, extreme views and a full log, through the window.
#include <map>

#include "gui_fixture.h"
#include "navigation.h"
#include "scene_options.h"

namespace spiegel {
namespace {

// The messages a failed run may show here. Which of them a hostile scene brings is left open; it
// must only be one of these.
const QStringList kArithmetic = {"Ungültige Gleitkommaoperation", "Gleitkommadivision durch Null",
                                 "Gleitkommaüberlauf"};

class Extremes : public GuiTest {
 protected:
  // Puts the defaults into the fields first, so nothing from the scene before stays behind, then
  // writes the given texts over them. The answer has to be set before the menu item is triggered.
  // An empty map means a plain return to the defaults.
  void setOptions(const std::map<std::string, QString>& texts) {
    answerOptions = [texts](OptionsDialog& dialog) {
      for (const OptionField& f : kOptionFields) dialog.field(f.name)->setText(f.defaultText);
      for (const auto& [name, text] : texts) dialog.field(name.c_str())->setText(text);
      dialog.okButton()->click();
    };
    trigger("Optionen2");
  }
  // Lower case lets one search find NaN and nan alike. Any word with "nan" or "inf" inside it
  // would fail too, so log texts must do without them.
  void expectCleanLog() {
    const QString text = log().toPlainText().toLower();
    EXPECT_FALSE(text.contains("nan"));
    EXPECT_FALSE(text.contains("inf"));
  }
};

TEST_F(Extremes, HostileScenesDrawOrStopWithTheArithmeticMessage) {
  const struct {
    const char* name;
    std::map<std::string, QString> options;
    QString angle;
  } scenes[] = {
      {"length zero", {{"eLaenge", "0"}}, "30"},
      {"length negative", {{"eLaenge", "-300"}}, "30"},
      {"thickness negative", {{"eBreite", "-5"}}, "30"},
      {"angle 0", {}, "0"},
      {"angle 90", {}, "90"},
      {"angle 180", {}, "180"},
      {"angle 360", {}, "360"},
      {"angle -30", {}, "-30"},
      {"angle 1E300", {}, "1E300"},
      {"eye on the mirror", {{"eAugeX", "300"}, {"eAugeY", "200"}}, "30"},
      {"eye at the vertex", {{"eAugeX", "200"}, {"eAugeY", "200"}}, "30"},
      {"point at the vertex", {{"ePunktX", "200"}, {"ePunktY", "200"}}, "30"},
      {"eye on the point", {{"eAugeX", "300"}, {"eAugeY", "180"}}, "30"},
      {"vertex near the limit", {{"eScheitelX", "1.7E308"}, {"eScheitelY", "-1.7E308"}}, "30"},
      {"length near the limit", {{"eLaenge", "1.7E308"}}, "45"},
      {"point near the limit", {{"ePunktX", "1E308"}, {"ePunktY", "-1E308"}}, "30"},
      {"eye near the limit", {{"eAugeX", "-1.7E308"}, {"eAugeY", "1.7E308"}}, "30"},
      {"tiny length", {{"eLaenge", "1E-300"}}, "30"},
  };
  window().countUpDown()->setValue(10);
  for (const auto& s : scenes) {
    messages.clear();
    setOptions(s.options);
    window().angleField()->setText(s.angle);
    draw();
    // A scene either draws without a word or stops with a single message; two messages for one run
    // are a failure.
    ASSERT_LE(messages.size(), 1) << s.name;
    if (!messages.isEmpty()) {
      EXPECT_TRUE(kArithmetic.contains(messages[0])) << s.name;
    }
    expectCleanLog();
    // Emptied so that the next scene is judged by its own lines only.
    trigger("Loglschen1");
  }
  messages.clear();
  setOptions({});
  window().angleField()->setText("30");
  window().countUpDown()->setValue(1);
  draw();  // still usable
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(logLines().size(), 15);
}

TEST_F(Extremes, ZoomFarInAndOutKeepsTheStatusBarRight) {
  ViewTransform expected;
  // Clicks the button and moves `expected` by the same step, so the panel is compared after each
  // click and not just at the end. A failed ASSERT leaves only this lambda; the test goes on
  // behind it.
  auto step = [&](const char* button, NavStep nav, int times) {
    for (int i = 0; i < times; ++i) {
      messages.clear();
      this->button(button)->click();
      ApplyNavStep(expected, nav);
      ASSERT_EQ(window().panelText(2).toStdString(), StatusPanelText(2, expected, {"."}));
      ASSERT_LE(messages.size(), 1);
      if (!messages.isEmpty()) {
        ASSERT_EQ(messages[0], "Gleitkommaüberlauf");
      }
      trigger("Loglschen1");
    }
  };
  step("bZoomIn", NavStep::ZoomIn, 200);
  EXPECT_EQ(window().panelText(0), "x0: 0");
  // 400 steps out after 200 in end far below the starting scale, where two decimals show 0.00.
  step("bZoomOut", NavStep::ZoomOut, 400);
  draw();
  EXPECT_EQ(window().panelText(2), "scale: 0.00");
  expectCleanLog();
}

TEST_F(Extremes, FullLogFromRunsThenClearedWorksAgain) {
  int runs = 0;
  // Draws until the first message; the limit ends the test if the log never fills.
  while (messages.isEmpty()) {
    draw();
    ++runs;
    ASSERT_LT(runs, 10000);
  }
  EXPECT_EQ(messages, QStringList{"Fehler bei Einfügen von RichEdit-Zeile\nDas Log ist voll. "
                                  "„Log löschen“ im Menü „Fenster“ leert es."});
  const QStringList lines = logLines();
  // The last run is the one that failed, so with 4 runs the first 3 must stand in full, 45 lines.
  // Lines of the failed run may follow them.
  const int complete = (runs - 1) * 15;
  ASSERT_GE(lines.size(), complete);
  for (int i = 0; i < complete; ++i) ASSERT_EQ(lines[i], lines[i % 15]) << i;  // nothing lost
  draw();
  EXPECT_EQ(messages.size(), 2);  // once per failed run
  EXPECT_EQ(logLines(), lines);
  trigger("Loglschen1");
  draw();
  EXPECT_EQ(messages.size(), 2);
  EXPECT_EQ(logLines().size(), 15);
}

}  // namespace
}  // namespace spiegel
