/*
 * Drives the step panel with mouse and keyboard and checks the chosen step, the picture and the
 * lines selected in the log. The tests first make a run with drawWith and then call openPanel,
 * since the steps belong to a run. Expected pictures come from outside the window: driverPicture
 * starts the program KONSTRUKTION as a process and loads the PNG it writes, so both have to agree
 * pixel for pixel. Steps count from 1 to steps().size(); chosen() is 0 after a new run, when the
 * whole picture is shown.
 */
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
#include "soon.h"
#include "step_window.h"

namespace spiegel {
namespace {

// Adds the panel's controls and the driver's pictures to the GUI fixture. Controls are looked up
// by object name, so renaming one in the panel breaks the lookup at run time, not the build.
class StepTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  StepWindow& panel() { return window().stepWindow(); }
  QPushButton* panelButton(const char* name) { return panel().findChild<QPushButton*>(name); }
  void click(const char* name) { QTest::mouseClick(panelButton(name), Qt::LeftButton); }
  void key(Qt::Key k) { QTest::keyClick(&panel(), k); }
  // QImage compares formats as well as pixels, so this and driverPicture both convert to RGB32.
  QImage shown() { return window().shownPicture().convertToFormat(QImage::Format_RGB32); }

  // Through the menu bar with the keyboard: Alt+F opens "Fenster", S its step panel.
  void openPanel() {
    QTest::keyClick(&window(), Qt::Key_F, Qt::AltModifier);
    // A fatal failure leaves only this helper, not the test that called it. Callers therefore wrap
    // openPanel in ASSERT_NO_FATAL_FAILURE.
    ASSERT_SOON(qobject_cast<QMenu*>(QApplication::activePopupWidget()), 5000);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    ASSERT_SOON(panel().isVisible(), 5000);
  }

  // The driver's picture of the same scene, up to step k (0: the whole run).
  QImage driverPicture(int anz, int k) {
    // The step number is part of the file name, so pictures of different steps do not overwrite
    // each other within a test.
    const QString png = dir.filePath(QString("schritt%1.png").arg(k));
    std::vector<std::string> args = {"--anz", std::to_string(anz), "--png", png.toStdString()};
    // Without --schritt the driver draws the whole run, which is what k = 0 asks for.
    if (k > 0) args.insert(args.end(), {"--schritt", std::to_string(k)});
    const auto result = testing_support::RunProcess(KONSTRUKTION, args);
    EXPECT_EQ(result.exitCode, 0);
    return QImage(png).convertToFormat(QImage::Format_RGB32);
  }

  // The count is set before drawing because the run takes it from the field.
  void drawWith(int anz) {
    window().countUpDown()->setValue(anz);
    draw();
  }

  QTemporaryDir dir;
};

TEST_F(StepTest, ButtonsAndKeysStepThroughTheRunAsTheDriverDrawsIt) {
  drawWith(2);
  const int count = static_cast<int>(window().steps().size());
  // Two reflections give 11 steps: the mirrors, the eye, the point, two virtual points, then the
  // paths. Fatal, because the step numbers below depend on it.
  ASSERT_EQ(count, 11);
  ASSERT_NO_FATAL_FAILURE(openPanel());
  EXPECT_EQ(panel().chosen(), 1);
  EXPECT_EQ(shown(), driverPicture(2, 1));

  // From step 1 the buttons and keys lead to 3, 5, 4, 3 and then 11. Pictures are compared only
  // after the wait has seen the step number arrive.
  click("bWeiter");
  click("bWeiter");
  EXPECT_SOON(panel().chosen() == 3, 5000);
  EXPECT_EQ(shown(), driverPicture(2, 3));
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  EXPECT_SOON(panel().chosen() == 5, 5000);
  EXPECT_EQ(shown(), driverPicture(2, 5));
  key(Qt::Key_Left);
  EXPECT_SOON(panel().chosen() == 4, 5000);
  click("bZurueck");
  EXPECT_SOON(panel().chosen() == 3, 5000);
  key(Qt::Key_End);
  EXPECT_SOON(panel().chosen() == count, 5000);
  EXPECT_EQ(shown(), driverPicture(2, count));
  click("bWeiter");  // stays at the end
  EXPECT_EQ(panel().chosen(), count);
  key(Qt::Key_Home);
  EXPECT_SOON(panel().chosen() == 1, 5000);
  click("bEnde");
  EXPECT_SOON(panel().chosen() == count, 5000);
  click("bAnfang");
  EXPECT_SOON(panel().chosen() == 1, 5000);
  // The slider was not touched, so its value shows that it follows the other controls.
  EXPECT_EQ(panel().findChild<QSlider*>("sbSchritt")->value(), 1);

  // Clicking a step's line in the list chooses that step.
  auto* list = panel().findChild<QTreeWidget*>("lSchritte");
  // List items count from 0 and steps from 1, so item 6 is step 7. The click lands on its third
  // child line, which has to choose the parent's step.
  QTreeWidgetItem* line = list->topLevelItem(6)->child(2);
  // A line outside the visible part has no usable rectangle to click, so it is scrolled into view
  // first.
  list->scrollToItem(line);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line).center());
  EXPECT_SOON(panel().chosen() == 7, 5000);
}

TEST_F(StepTest, TheLogSelectsTheChosenStepsLines) {
  drawWith(2);
  trigger("Log1");
  ASSERT_NO_FATAL_FAILURE(openPanel());
  key(Qt::Key_End);
  EXPECT_SOON(panel().chosen() == 11, 5000);
  // The last step: the last leg of path 2, its one "Farbe" line.
  EXPECT_EQ(log().textCursor().selectedText(), logLines().last());
  // Seven presses, from 11 down to 4.
  for (int k = 11; k > 4; --k) key(Qt::Key_Left);
  EXPECT_SOON(panel().chosen() == 4, 5000);  // virtual point 1
  EXPECT_EQ(log().textCursor().selectedText(), "PPunkt^[1]: 300 ; 220");
  key(Qt::Key_Home);
  EXPECT_SOON(panel().chosen() == 1, 5000);  // the mirrors: three lines
  // selectedText() separates lines with U+2029 and not with "\n", so the expected text is joined
  // the same way.
  EXPECT_EQ(log().textCursor().selectedText(), QString("Scheitel:: 200 ; 200") +
                                                   QChar::ParagraphSeparator + "A: 500 ; 200" +
                                                   QChar::ParagraphSeparator + "B: 459.81 ; 50");
}

TEST_F(StepTest, ClickingAVirtualPointInThePictureChoosesItsStep) {
  drawWith(2);
  ASSERT_NO_FATAL_FAILURE(openPanel());
  // Starting from the last step makes the jump to 5 the work of the click.
  key(Qt::Key_End);
  EXPECT_SOON(panel().chosen() == 11, 5000);
  const ViewTransform view = window().view();
  const Point image = program->scene().PPunkt[2];
  // One pixel off in both directions: the click has to be accepted near the point, not only
  // exactly on it.
  const QPoint at(view.ToScreenX(image.x) + 1, view.ToScreenY(image.y) - 1);
  QTest::mouseClick(window().picture(), Qt::LeftButton, {}, at);
  EXPECT_SOON(panel().chosen() == 5, 5000);  // mirrors, eye, point, virtual points 1 and 2
  EXPECT_TRUE(panel().findChild<QLabel*>("lBeschriftung")->text().startsWith("Virtueller Punkt 2"));
}

TEST_F(StepTest, PlayingAdvancesOneStepAtATimeUntilPaused) {
  drawWith(1);
  ASSERT_NO_FATAL_FAILURE(openPanel());
  panel().setBeat(200);
  click("bAbspielen");
  EXPECT_EQ(panelButton("bAbspielen")->text(), "Anhalten");
  // At least 3, since playing may move on between two looks at the value. Reaching it from 1 takes
  // two advances.
  EXPECT_SOON(panel().chosen() >= 3, 10000);
  key(Qt::Key_Space);
  EXPECT_SOON(!panel().playing(), 5000);
  EXPECT_EQ(panelButton("bAbspielen")->text(), "Abspielen");
  // Read only once playing has stopped; earlier, the number could still change and the check for
  // resuming would prove nothing.
  const int paused = panel().chosen();
  key(Qt::Key_Space);
  EXPECT_SOON(panel().chosen() > paused, 10000);
}

TEST_F(StepTest, ClosingThePanelOrANewRunShowsTheWholePicture) {
  drawWith(2);
  const QImage whole = driverPicture(2, 0);
  // Also shows that window and driver agree on the full run, which the later comparisons with this
  // picture rely on.
  EXPECT_EQ(shown(), whole);  // nothing changes while the panel is closed
  ASSERT_NO_FATAL_FAILURE(openPanel());
  click("bWeiter");
  EXPECT_SOON(panel().chosen() == 2, 5000);
  EXPECT_NE(shown(), whole);
  key(Qt::Key_Escape);
  EXPECT_SOON(!panel().isVisible(), 5000);
  EXPECT_SOON(shown() == whole, 5000);

  ASSERT_NO_FATAL_FAILURE(openPanel());
  // Reopening starts at step 1 again, not at step 2 where the panel was closed.
  EXPECT_SOON(panel().chosen() == 1, 5000);
  drawWith(2);  // a new run
  // 0 means that no step is chosen: a new run drops the choice even while the panel is open, and
  // the picture is whole again.
  EXPECT_EQ(panel().chosen(), 0);
  EXPECT_EQ(shown(), whole);
  QTest::mouseClick(button("bLoeschen"), Qt::LeftButton);
  // After clearing there is no run to step through, so the button is off.
  EXPECT_FALSE(panelButton("bWeiter")->isEnabled());
}

}  // namespace
}  // namespace spiegel
