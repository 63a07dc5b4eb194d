/*
 * Tests the log as a window, which is shown, closed and cleared without disturbing the picture,
 * and as a text held to kLogCapacity characters. Runs and menu actions go through the shared
 * fixture; results are read from the log's lines and used characters, from pixels, and from the
 * beeps and messages the fixture collects. The capacity tests first fill the log and then go past
 * the limit. Beeps and messages add up, so a test that counts them in rounds resets them or
 * reckons with the sum.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWindow>
#include <functional>

#include "errors.h"
#include "gui_fixture.h"

namespace spiegel {
namespace {

using LogWindowTest = GuiTest;

// The 15 lines are those of one default run; they are counted again after each way of hiding the
// window, so closing must neither drop nor repeat them.
TEST_F(LogWindowTest, ShowsHidesAndKeepsItsLines) {
  LogWindow& window = program->logWindow();
  EXPECT_EQ(window.windowTitle(), "Log");
  EXPECT_EQ(window.size(), QSize(273, 397));
  draw();
  trigger("Log1");
  EXPECT_TRUE(window.isVisible());
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(logLines().size(), 15);
  trigger("Log1");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(logLines().size(), 15);
  QTest::keyClick(&window.logEdit(), Qt::Key_Escape);  // where the window's keys arrive
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(logLines().size(), 15);
}

TEST_F(LogWindowTest, ClearWorksWhileHidden) {
  draw();
  trigger("Loglschen1");
  EXPECT_TRUE(logLines().isEmpty());
  trigger("Log1");
  EXPECT_TRUE(log().toPlainText().isEmpty());
  draw();  // the picture is not touched by clearing the log
  trigger("Loglschen1");
  EXPECT_EQ(pixel(300, 202), kSilver);
}

TEST_F(LogWindowTest, TypedTextBelongsToTheLog) {
  draw();
  log().moveCursor(QTextCursor::End);
  QTest::keyClicks(&log(), "\rNotiz");
  EXPECT_EQ(logLines().last(), "Notiz");
  trigger("Loglschen1");
  EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(LogWindowTest, TypingBeyondTheCapacityIsRefused) {
  try {
    for (int i = 0;; ++i) log().Add("Zeile " + std::to_string(i));
  } catch (const LogFullError&) {
  }
  // The fill stops at the first line that does not fit, so a few characters may stay free. Typing
  // five more than that must fill the log to the last character and beep once for each refused
  // key: with 7 free, 12 are typed and 5 beep.
  const std::size_t used = log().UsedChars();
  log().moveCursor(QTextCursor::End);
  QTest::keyClicks(&log(), std::string(kLogCapacity - used + 5, 'x').c_str());
  EXPECT_LE(log().UsedChars(), kLogCapacity);
  EXPECT_EQ(log().UsedChars(), kLogCapacity);
  EXPECT_EQ(beeps, 5);
}

// A full log no longer cuts the picture short: every run draws all of it, and the message
// says how to empty the log.
TEST_F(LogWindowTest, FullLogLetsEveryRunDrawItsWholePictureAndSaysTheWayOut) {
  QTest::keyClick(window().countField(), Qt::Key_Up);
  QTest::keyClick(window().countField(), Qt::Key_Up);
  draw();
  const QImage whole = window().picture()->surface();
  const QStringList runLines = logLines();
  trigger("Loglschen1");
  try {
    for (int i = 0;; ++i) log().Add("Zeile " + std::to_string(i));
  } catch (const LogFullError&) {
  }
  const QStringList before = logLines();
  // Left and Right cancel, so each round ends on the starting view and the same picture. Both are
  // runs, and each reports the full log once, however many lines it loses: 2, 4 and then 6
  // messages.
  for (int run = 1; run <= 3; ++run) {
    QTest::keyClick(window().picture(), Qt::Key_Left);  // a pan step: a run like a drag's
    QTest::keyClick(window().picture(), Qt::Key_Right);
    EXPECT_EQ(messages.size(), 2 * run);
    EXPECT_EQ(messages.last(),
              "Fehler bei Einfügen von RichEdit-Zeile\nDas Log ist voll. „Log löschen“ im Menü "
              "„Fenster“ leert es.");
    EXPECT_EQ(logLines(), before);
    EXPECT_TRUE(window().picture()->surface() == whole) << "picture differs after run " << run;
  }
  trigger("Loglschen1");
  messages.clear();
  draw();
  EXPECT_EQ(logLines(), runLines);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(window().picture()->surface() == whole);
}

TEST_F(LogWindowTest, RunThatFillsTheLogKeepsTheLinesThatFit) {
  // Leave room for exactly the four opening lines of a run.
  const int room = 21 + 13 + 15 + 16;  // "Scheitel:: 200 ; 200" .. "Auge: 400 ; 150", line ends
  try {
    for (int i = 0;; ++i) log().Add(std::string(99, 'x'));
  } catch (const LogFullError&) {
  }
  // The fill leaves fewer than 100 characters free, as each line takes 99 and its end. That can be
  // under the 65 needed, so text is taken from the end until there is room.
  while (kLogCapacity - log().UsedChars() < static_cast<std::size_t>(room)) {
    QTextCursor c(log().document());
    c.movePosition(QTextCursor::End);
    c.select(QTextCursor::BlockUnderCursor);
    c.removeSelectedText();
  }
  // The filler's line end takes one character too, hence the - 1: with 100 free, 34 times 'y' and
  // the end leave exactly 65.
  const std::size_t free = kLogCapacity - log().UsedChars();
  log().Add(std::string(free - room - 1, 'y'));
  draw();
  EXPECT_EQ(messages, QStringList{"Fehler bei Einfügen von RichEdit-Zeile\nDas Log ist voll. "
                                  "„Log löschen“ im Menü „Fenster“ leert es."});
  EXPECT_EQ(pixel(300, 202), kSilver);
  EXPECT_FALSE(pixel(328, 200) == kWhite) << "the light path is drawn too";
  EXPECT_EQ(
      logLines().mid(logLines().size() - 4),
      (QStringList{"Scheitel:: 200 ; 200", "A: 500 ; 200", "B: 459.81 ; 50", "Auge: 400 ; 150"}));
}

}  // namespace
}  // namespace spiegel

namespace spiegel {
namespace {

// A log one character short of its capacity: 63 lines of 1023 and one of 1022 characters.
class NearlyFullLog : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Each line counts one more for its end: 63 * 1024 + 1023 = 65535 characters, one below the
    // capacity.
    for (int i = 0; i < 63; ++i) log().Add(std::string(1023, 'x'));
    log().Add(std::string(1022, 'x'));
    ASSERT_EQ(log().UsedChars(), kLogCapacity - 1);
    trigger("Log1");
    log().setFocus();
    log().moveCursor(QTextCursor::End);
  }
};

TEST_F(NearlyFullLog, TabsAndLineBreaksCountLikeEveryOtherCharacter) {
  const struct {
    const char* name;
    std::function<void(LogEdit&)> input;
  } inputs[] = {
      {"Tab", [](LogEdit& edit) { QTest::keyClick(&edit, Qt::Key_Tab); }},
      {"Return", [](LogEdit& edit) { QTest::keyClick(&edit, Qt::Key_Return); }},
      {"Shift+Return",
       [](LogEdit& edit) { QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier); }},
      {"letter", [](LogEdit& edit) { QTest::keyClick(&edit, Qt::Key_Q); }},
  };
  // Every input is tried as the one that still fits and as the one too many, 16 pairs in all. One
  // Backspace must undo the first input whatever it was, so each pair starts from the same text.
  for (const auto& first : inputs) {
    for (const auto& second : inputs) {
      const QString before = log().toPlainText();
      first.input(log());  // the last free character
      EXPECT_EQ(log().UsedChars(), kLogCapacity) << first.name;
      EXPECT_EQ(beeps, 0) << first.name;
      const QString full = log().toPlainText();
      second.input(log());  // one too many: refused with a beep
      EXPECT_TRUE(log().toPlainText() == full) << first.name << " then " << second.name;
      EXPECT_EQ(beeps, 1) << first.name << " then " << second.name;
      QTest::keyClick(&log(), Qt::Key_Backspace);  // back to one short
      ASSERT_TRUE(log().toPlainText() == before);
      beeps = 0;
    }
  }
}

TEST_F(NearlyFullLog, PastedTextCountsItsTabsAndLineBreaks) {
  // One character is free, and a paste goes in whole or not at all: "\tq" needs two and leaves not
  // even its tab. "\r\n" fits because it counts as a single line break.
  const struct {
    const char* text;
    bool fits;
  } pastes[] = {{"q", true},    {"\t", true},   {"\n", true},    {"\r\n", true},
                {"\tq", false}, {"q\n", false}, {"\n\n", false}, {"a\r\nb", false}};
  for (const auto& paste : pastes) {
    const QString before = log().toPlainText();
    QApplication::clipboard()->setText(QString::fromUtf8(paste.text));
    QTest::keyClick(&log(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_LE(log().UsedChars(), kLogCapacity) << paste.text;
    EXPECT_EQ(log().toPlainText() != before, paste.fits) << paste.text;
    EXPECT_EQ(beeps, paste.fits ? 0 : 1) << paste.text;
    if (paste.fits) QTest::keyClick(&log(), Qt::Key_Backspace);  // each fitting paste is one
    ASSERT_TRUE(log().toPlainText() == before) << paste.text;
    beeps = 0;
  }
}

TEST_F(LogWindowTest, IsAWindowOfItsOwn) {
  LogWindow& window = program->logWindow();
  trigger("Log1");
  EXPECT_EQ(window.parentWidget(), nullptr);
  EXPECT_EQ(window.windowType(), Qt::Window);  // not a tool window kept above the main window
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  // The native window is there once the log has been shown; the check also guards the call below.
  // A transient parent would make window managers keep the log above the main window.
  ASSERT_NE(window.windowHandle(), nullptr);
  EXPECT_EQ(window.windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(window.size(), QSize(273, 397));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());  // not resizable
}

}  // namespace
}  // namespace spiegel
