#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "../support/run_process.h"
#include "gui_fixture.h"
#include "step_window.h"

namespace spiegel {
namespace {

class StepTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  }
  StepWindow& panel() { return form().stepWindow(); }
  QPushButton* panelButton(const char* name) { return panel().findChild<QPushButton*>(name); }
  void click(const char* name) { QTest::mouseClick(panelButton(name), Qt::LeftButton); }
  void key(Qt::Key k) { QTest::keyClick(&panel(), k); }
  QImage shown() { return form().shownPicture().convertToFormat(QImage::Format_RGB32); }

  // Through the menu bar with the keyboard: Alt+F opens "Fenster", S its step panel.
  void openPanel() {
    QTest::keyClick(&form(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY2(qobject_cast<QMenu*>(QApplication::activePopupWidget()), "the menu opens");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    QTRY_VERIFY2(panel().isVisible(), "the panel opens");
    QVERIFY(QTest::qWaitForWindowExposed(&panel()));
  }

  // The driver's picture of the same scene, up to step k (0: the whole run).
  QImage driverPicture(int anz, int k) {
    const QString png = dir.filePath(QString("schritt%1.png").arg(k));
    std::vector<std::string> args = {"--anz", std::to_string(anz), "--png", png.toStdString()};
    if (k > 0) args.insert(args.end(), {"--schritt", std::to_string(k)});
    const auto result = testing_support::RunProcess(KONSTRUKTION, args);
    EXPECT_EQ(result.exitCode, 0);
    return QImage(png).convertToFormat(QImage::Format_RGB32);
  }

  void drawWith(int anz) {
    form().setReflectionCount(anz);
    draw();
  }

  QTemporaryDir dir;
};

TEST_F(StepTest, ButtonsAndKeysStepThroughTheRunAsTheDriverDrawsIt) {
  drawWith(2);
  const int count = static_cast<int>(form().steps().size());
  ASSERT_EQ(count, 11);
  openPanel();
  EXPECT_EQ(panel().chosen(), 1);
  EXPECT_EQ(shown(), driverPicture(2, 1));

  click("bWeiter");
  click("bWeiter");
  QTRY_COMPARE(panel().chosen(), 3);
  EXPECT_EQ(shown(), driverPicture(2, 3));
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  QTRY_COMPARE(panel().chosen(), 5);
  EXPECT_EQ(shown(), driverPicture(2, 5));
  key(Qt::Key_Left);
  QTRY_COMPARE(panel().chosen(), 4);
  click("bZurueck");
  QTRY_COMPARE(panel().chosen(), 3);
  key(Qt::Key_End);
  QTRY_COMPARE(panel().chosen(), count);
  EXPECT_EQ(shown(), driverPicture(2, count));
  click("bWeiter");  // stays at the end
  EXPECT_EQ(panel().chosen(), count);
  key(Qt::Key_Home);
  QTRY_COMPARE(panel().chosen(), 1);
  click("bEnde");
  QTRY_COMPARE(panel().chosen(), count);
  click("bAnfang");
  QTRY_COMPARE(panel().chosen(), 1);
  EXPECT_EQ(panel().findChild<QSlider*>("sbSchritt")->value(), 1);

  // Clicking a step's line in the list chooses that step.
  auto* list = panel().findChild<QTreeWidget*>("lSchritte");
  QTreeWidgetItem* line = list->topLevelItem(6)->child(2);
  list->scrollToItem(line);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line).center());
  QTRY_COMPARE(panel().chosen(), 7);
}

TEST_F(StepTest, TheLogSelectsTheChosenStepsLines) {
  drawWith(2);
  trigger("Log1");
  openPanel();
  key(Qt::Key_End);
  QTRY_COMPARE(panel().chosen(), 11);
  // The last step: the last leg of path 2, its one "Farbe" line.
  EXPECT_EQ(log().textCursor().selectedText(), logLines().last());
  for (int k = 11; k > 4; --k) key(Qt::Key_Left);
  QTRY_COMPARE(panel().chosen(), 4);  // virtual point 1
  EXPECT_EQ(log().textCursor().selectedText(), "PPunkt^[1]: 300 ; 220");
  key(Qt::Key_Home);
  QTRY_COMPARE(panel().chosen(), 1);  // the mirrors: three lines
  EXPECT_EQ(log().textCursor().selectedText(), QString("Scheitel:: 200 ; 200") +
                                                   QChar::ParagraphSeparator + "A: 500 ; 200" +
                                                   QChar::ParagraphSeparator + "B: 459.81 ; 50");
}

TEST_F(StepTest, ClickingAVirtualPointInThePictureChoosesItsStep) {
  drawWith(2);
  openPanel();
  key(Qt::Key_End);
  QTRY_COMPARE(panel().chosen(), 11);
  const ViewTransform view = form().view();
  const Point image = form().scene().PPunkt[2];
  const QPoint at(view.ToScreenX(image.x) + 1, view.ToScreenY(image.y) - 1);
  QTest::mouseClick(form().picture(), Qt::LeftButton, {}, at);
  QTRY_COMPARE(panel().chosen(), 5);  // mirrors, eye, point, virtual points 1 and 2
  EXPECT_TRUE(panel().findChild<QLabel*>("lBeschriftung")->text().startsWith("Virtueller Punkt 2"));
}

TEST_F(StepTest, PlayingAdvancesOneStepAtATimeUntilPaused) {
  drawWith(1);
  openPanel();
  click("bAbspielen");
  EXPECT_EQ(panelButton("bAbspielen")->text(), "Anhalten");
  QTRY_COMPARE_WITH_TIMEOUT(panel().chosen(), 3, 10000);
  key(Qt::Key_Space);
  QTRY_VERIFY2(!panel().playing(), "space pauses");
  EXPECT_EQ(panelButton("bAbspielen")->text(), "Abspielen");
  const int paused = panel().chosen();
  key(Qt::Key_Space);
  QTRY_VERIFY_WITH_TIMEOUT(panel().chosen() > paused, 10000);
}

TEST_F(StepTest, ClosingThePanelOrANewRunShowsTheWholePicture) {
  drawWith(2);
  const QImage whole = driverPicture(2, 0);
  EXPECT_EQ(shown(), whole);  // nothing changes while the panel is closed
  openPanel();
  click("bWeiter");
  QTRY_COMPARE(panel().chosen(), 2);
  EXPECT_NE(shown(), whole);
  panel().close();
  QTRY_COMPARE(shown(), whole);

  openPanel();
  QTRY_COMPARE(panel().chosen(), 1);
  drawWith(2);  // a new run
  EXPECT_EQ(panel().chosen(), 0);
  EXPECT_EQ(shown(), whole);
  click("bLoeschen");
  EXPECT_FALSE(panelButton("bWeiter")->isEnabled());
}

}  // namespace
}  // namespace spiegel
