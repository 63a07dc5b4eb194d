// "Arbeitsblatt drucken…" through a private print service and "Arbeitsblatt als PDF…" into a
// file, chosen from the menu by keys, the dialog filled in by keys and clicks.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "../support/private_cups.h"
#include "cups_job.h"
#include "gui_fixture.h"
#include "soon.h"

namespace spiegel {
namespace {

using testing_support::PrivateCups;

QString PdfText(const QString& path) {
  QProcess tool;
  tool.start("pdftotext", {"-layout", path, "-"});
  return tool.waitForFinished(30000) ? QString::fromUtf8(tool.readAllStandardOutput()) : QString();
}

int PdfPages(const QString& path) {
  QProcess tool;
  tool.start("pdfinfo", {path});
  if (!tool.waitForFinished(30000)) return -1;
  const QString info = QString::fromUtf8(tool.readAllStandardOutput());
  const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class WorksheetTest : public GuiTest {
 protected:
  void SetUp() override {
    cups = std::make_unique<PrivateCups>();
    ASSERT_EQ(cups->failure(), "");
    GuiTest::SetUp();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }
  void TearDown() override {
    GuiTest::TearDown();
    cups.reset();
  }
  // "Datei" by Alt+D, then the item's underlined letter.
  void fileMenu(Qt::Key key) {
    window().activateWindow();  // back from a dialog that was shown
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&window(), Qt::Key_D, Qt::AltModifier);
    ASSERT_SOON(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), key);
  }
  // Types the title over the proposed one, picks the list and presses OK.
  void answer(const QString& title, bool steps) {
    answerWorksheet = [=, this](WorksheetDialog& dialog) {
      ++asked;
      dialog.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
      QTest::keyClick(dialog.titleField(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(dialog.titleField(), title);
      QTest::mouseClick(steps ? dialog.stepsItem() : dialog.notesItem(), Qt::LeftButton);
      QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    };
  }

  std::unique_ptr<PrivateCups> cups;
  int asked = 0;
};

TEST_F(WorksheetTest, PrintsOnePageWithTitleTableAndSteps) {
  window().findChild<QLineEdit*>("eWinkel")->setText("60");
  draw();
  answer("Übung 4: Spiegel bei 60°", true);
  fileMenu(Qt::Key_D);  // "Arbeitsblatt drucken…"
  const QString printed = QString::fromStdString(cups->WaitForOutputText());
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(asked, 1);
  for (const char* text : {"Übung 4: Spiegel bei 60°", "Winkel zwischen den Spiegeln", "60°",
                           "Schritte der Konstruktion", "1.", "Die Spiegel"}) {
    EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text << " in\n"
                                                           << printed.toStdString();
  }
  EXPECT_EQ(cups->OutputPages(), 1);
}

TEST_F(WorksheetTest, SavesAsPdfWithRoomForNotes) {
  QTemporaryDir dir;
  draw();
  answer("Klasse 7b", false);
  fileAnswers.push_back({dir.filePath("blatt"), {}});  // the ending comes by itself
  fileMenu(Qt::Key_P);                                 // "Arbeitsblatt als PDF…"
  const QString path = dir.filePath("blatt.pdf");
  ASSERT_SOON(QFile::exists(path) && PdfPages(path) == 1);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(fileDialogTitles, QStringList{"Arbeitsblatt als PDF"});
  const QString text = PdfText(path);
  EXPECT_TRUE(text.contains("Klasse 7b")) << text.toStdString();
  EXPECT_TRUE(text.contains("Platz für Notizen")) << text.toStdString();
  EXPECT_FALSE(text.contains("Schritte der Konstruktion")) << text.toStdString();

  // The page as the teacher sees it, for a look.
  QProcess::execute("pdftoppm", {"-r", "60", "-png", "-singlefile", path,
                                 QString(SPIEGEL_SCREENSHOT_DIR) + "/worksheet_desktop"});
}

TEST_F(WorksheetTest, RefusalsPrintAndWriteNothing) {
  QTemporaryDir dir;
  draw();
  answer(QString(81, 'x'), true);
  fileAnswers.push_back({dir.filePath("blatt.pdf"), {}});
  fileMenu(Qt::Key_P);
  ASSERT_SOON(!messages.isEmpty());
  EXPECT_EQ(messages, QStringList{"Der Titel ist zu lang: höchstens 80 Zeichen."});
  EXPECT_EQ(fileDialogTitles, QStringList{}) << "no file asked for";
  EXPECT_FALSE(QFile::exists(dir.filePath("blatt.pdf")));

  // The print service gone: its German message, as for the log.
  messages.clear();
  cups->Stop();
  answer("Blatt", false);
  fileMenu(Qt::Key_D);
  ASSERT_SOON(!messages.isEmpty());
  EXPECT_EQ(messages, QStringList{kServiceUnreachable});
}

}  // namespace
}  // namespace spiegel
