#include <QTest>

#include "errors.h"
#include "gui_fixture.h"

namespace spiegel {
namespace {

using LogWindowTest = GuiTest;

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
  const std::size_t used = log().UsedChars();
  log().moveCursor(QTextCursor::End);
  QTest::keyClicks(&log(), std::string(kLogCapacity - used + 5, 'x').c_str());
  EXPECT_LE(log().UsedChars(), kLogCapacity);
  EXPECT_EQ(log().UsedChars(), kLogCapacity);
  EXPECT_EQ(beeps, 5);
}

TEST_F(LogWindowTest, FullLogStopsEveryRunOnceUntilCleared) {
  try {
    for (int i = 0;; ++i) log().Add("Zeile " + std::to_string(i));
  } catch (const LogFullError&) {
  }
  const QStringList before = logLines();
  for (int run = 1; run <= 3; ++run) {
    draw();
    EXPECT_EQ(messages.size(), run);
    EXPECT_EQ(messages.last(), "Fehler bei Einfügen von RichEdit-Zeile");
    EXPECT_EQ(logLines(), before);
  }
  EXPECT_EQ(pixel(300, 202), kSilver);  // mirrors and markers were drawn before the log line
  EXPECT_EQ(pixel(395, 150), kRed);
  trigger("Loglschen1");
  draw();
  EXPECT_EQ(logLines().size(), 15);
  EXPECT_EQ(messages.size(), 3);
}

TEST_F(LogWindowTest, RunThatStopsHalfwayKeepsTheLinesBeforeTheFailure) {
  // Leave room for exactly the four opening lines of a run.
  const int room = 21 + 13 + 15 + 16;  // "Scheitel:: 200 ; 200" .. "Auge: 400 ; 150", line ends
  try {
    for (int i = 0;; ++i) log().Add(std::string(99, 'x'));
  } catch (const LogFullError&) {
  }
  while (kLogCapacity - log().UsedChars() < static_cast<std::size_t>(room)) {
    QTextCursor c(log().document());
    c.movePosition(QTextCursor::End);
    c.select(QTextCursor::BlockUnderCursor);
    c.removeSelectedText();
  }
  const std::size_t free = kLogCapacity - log().UsedChars();
  log().Add(std::string(free - room - 1, 'y'));
  draw();
  EXPECT_EQ(messages, QStringList{"Fehler bei Einfügen von RichEdit-Zeile"});
  EXPECT_EQ(
      logLines().mid(logLines().size() - 4),
      (QStringList{"Scheitel:: 200 ; 200", "A: 500 ; 200", "B: 459.81 ; 50", "Auge: 400 ; 150"}));
}

}  // namespace
}  // namespace spiegel
