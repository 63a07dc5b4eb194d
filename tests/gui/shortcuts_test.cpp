// The file commands' keyboard shortcuts and file dialogs, as a user meets them: keys pressed
// in the active main window, the file dialog answered.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gui_fixture.h"

namespace spiegel {
namespace {

class ShortcutTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    window().activateWindow();
    // The keys need an active window with a focused field: press sends to focusWidget(), which is
    // null while no widget has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    angleField()->setFocus();
  }

  QLineEdit* angleField() { return window().findChild<QLineEdit*>("eWinkel"); }
  void press(QKeyCombination keys) {
    // The key goes to the focused widget, as from a real keyboard, so a field can claim it before
    // a shortcut of the window does.
    QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
  }

  QTemporaryDir dir;
};

TEST_F(ShortcutTest, FileCommandsAnswerThePlatformsKeys) {
  struct Case {
    QKeyCombination keys;
    const char* title;
  };
  const Case cases[] = {
      {Qt::CTRL | Qt::Key_O, "Szene öffnen"},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "Szene speichern unter"},
  };
  for (const Case& c : cases) {
    fileDialogTitles.clear();
    fileAnswers.push_back({});  // the user cancels
    press(c.keys);
    EXPECT_EQ(fileDialogTitles, QStringList{QString::fromUtf8(c.title)}) << c.title;
    // A cancelled dialog must give the focus back, or the next press would go elsewhere.
    EXPECT_EQ(QApplication::focusWidget(), angleField()) << c.title;
  }
}

TEST_F(ShortcutTest, TheOpenDialogOffersAllFiles) {
  fileAnswers.push_back({});
  press(Qt::CTRL | Qt::Key_O);
  EXPECT_EQ(fileDialogFilters, (QStringList{"Spiegelung-Szene (*.spiegel)", "Alle Dateien (*)"}));
}

// Ctrl+C copies the field's selection; the picture has a shortcut of its own.
TEST_F(ShortcutTest, CopyingThePictureLeavesCtrlCToTheFields) {
  draw();
  // Emptied first, so that the waits cannot be satisfied by something copied earlier.
  QApplication::clipboard()->clear();
  angleField()->selectAll();
  press(Qt::CTRL | Qt::Key_C);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() == "30"; }, 5000))
      << "waited for the field's text on the clipboard";
  // An image here would mean that Ctrl+C had also set off the picture's command.
  EXPECT_TRUE(QApplication::clipboard()->image().isNull());

  press(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
  ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::clipboard()->image().isNull(); }, 5000))
      << "waited for the picture on the clipboard";
  // Both sides are brought to one format because QImage's comparison takes the format into
  // account.
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            window().shownPicture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ShortcutTest, QuitKeyEndsTheProgram) {
  // Queued because exec() blocks: the key is pressed once the loop is running.
  QTimer::singleShot(0, [this] { press(Qt::CTRL | Qt::Key_Q); });
  // Ends the loop if the quit key does not: exec() then returns 99 and the test fails after five
  // seconds instead of hanging.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(window().isVisible());
}

// A log file name without an ending gets ".txt"; one with an ending keeps it.
TEST_F(ShortcutTest, LogFileNamesGetTheTextEnding) {
  draw();
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {{"protokoll", "protokoll.txt"},
               {"protokoll.log", "protokoll.log"},
               {"werte.txt", "werte.txt"}};
  for (const auto& c : cases) {
    fileAnswers.push_back({dir.filePath(c.typed), {}});
    window().findChild<QAction*>("LogSpeichern1")->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath(c.written))) << c.typed;
  }
  // The bare name must not exist beside protokoll.txt, and the .log name must not have gained a
  // second ending.
  EXPECT_FALSE(QFile::exists(dir.filePath("protokoll")));
  EXPECT_FALSE(QFile::exists(dir.filePath("protokoll.log.txt")));
}

}  // namespace
}  // namespace spiegel
