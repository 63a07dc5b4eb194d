// The main window as a user drives it: keys typed into the count field, arrows clicked, Tab
// through the controls, the pointer moved from the picture onto the status bar. Keys go to the
// focused control and pointer moves to the window, which finds the widget under the pointer.
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include "gui_fixture.h"

namespace spiegel {
namespace {

using CountField = GuiTest;

void Wheel(QWidget* widget, int steps) {
  const QPointF pos = widget->rect().center();
  QWheelEvent wheel(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);  // the toolkit passes it up if the widget ignores it
}

TEST_F(CountField, TypedTextSetsTheCountOnlyWhenValid) {
  QLineEdit* eAnz = window().countField();
  QTest::mouseClick(window().countUpDown()->upArrow(), Qt::LeftButton);
  QTest::mouseClick(window().countUpDown()->upArrow(), Qt::LeftButton);
  ASSERT_EQ(window().countUpDown()->value(), 3);
  eAnz->setFocus();
  QTest::keyClick(eAnz, Qt::Key_A, Qt::ControlModifier);  // select the "3"
  QTest::keyClick(eAnz, Qt::Key_1);
  EXPECT_EQ(window().countUpDown()->value(), 1);
  EXPECT_EQ(window().pathItem(1)->text(), "1. Strahlengang");
  QTest::keyClick(eAnz, Qt::Key_5);
  EXPECT_EQ(eAnz->text(), "15");  // the field holds what was typed
  EXPECT_EQ(window().countUpDown()->value(), 1);
  QTest::keyClicks(eAnz, "ab");
  EXPECT_EQ(eAnz->text(), "15ab");
  EXPECT_EQ(window().countUpDown()->value(), 1);
  EXPECT_EQ(window().pathItem(1)->text(), "1. Strahlengang");

  // Page keys and the wheel do nothing to the count.
  QTest::keyClick(eAnz, Qt::Key_PageUp);
  QTest::keyClick(eAnz, Qt::Key_PageDown);
  Wheel(eAnz, 1);
  Wheel(window().countUpDown(), -1);
  EXPECT_EQ(window().countUpDown()->value(), 1);
  EXPECT_EQ(eAnz->text(), "15ab");

  // A run uses the last valid count: one reflection, 15 lines.
  draw();
  EXPECT_EQ(logLines().size(), 15);
  EXPECT_TRUE(messages.isEmpty());

  // The Up key steps from the last valid count and writes it into the field.
  QTest::keyClick(eAnz, Qt::Key_Up);
  EXPECT_EQ(window().countUpDown()->value(), 2);
  EXPECT_EQ(eAnz->text(), "2");
  EXPECT_EQ(window().pathItem(1)->text(), "2. Strahlengang");
}

TEST_F(CountField, ValidTextsAndOthers) {
  const struct {
    const char* text;
    int count;  // typed key by key: the last valid text's count; -1: the start count 1 stays
  } cases[] = {{"0", 0},   {"10", 10}, {"07", 7}, {" 4 ", 4}, {"11", -1}, {"-1", -1},
               {"+2", -1}, {"2.0", 2}, {"", -1},  {"x", -1},  {"3e1", 3}};
  for (const auto& c : cases) {
    QLineEdit* eAnz = window().countField();
    eAnz->setFocus();
    QTest::keyClick(eAnz, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(eAnz, Qt::Key_1);  // a valid start
    QTest::keyClick(eAnz, Qt::Key_A, Qt::ControlModifier);
    if (*c.text) {
      QTest::keyClicks(eAnz, c.text);
    } else {
      QTest::keyClick(eAnz, Qt::Key_Delete);
    }
    EXPECT_EQ(window().countUpDown()->value(), c.count < 0 ? 1 : c.count) << c.text;
  }
}

TEST_F(CountField, ArrowsStepWithoutTakingTheFocusAndStopAtTheEnds) {
  window().angleField()->setFocus();
  QTest::mouseClick(window().countUpDown()->upArrow(), Qt::LeftButton);
  EXPECT_EQ(window().focusWidget(), window().angleField());
  EXPECT_EQ(window().countField()->text(), "2");
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(window().countUpDown()->downArrow(), Qt::LeftButton);
  EXPECT_EQ(window().countUpDown()->value(), 0);  // no wrap at the lower end
  EXPECT_EQ(window().pathItem(1)->text(), "0. Strahlengang");
  EXPECT_EQ(window().focusWidget(), window().angleField());
}

using FocusOrder = GuiTest;

TEST_F(FocusOrder, TabReachesTheSelectedPathItem) {
  auto press = [this](Qt::Key key) {
    QTest::keyClick(window().focusWidget(), key,
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    return window().focusWidget();
  };
  // Right after the start, Shift+Tab from the count lands on the selected "alle".
  ASSERT_EQ(window().focusWidget(), window().countField());
  EXPECT_EQ(press(Qt::Key_Backtab), window().pathItem(0));

  for (int selected : {1, 0, 1}) {
    QRadioButton* item = window().pathItem(selected);
    QTest::mouseClick(item, Qt::LeftButton, {}, {6, item->height() / 2});  // on its circle
    ASSERT_TRUE(item->isChecked());
    window().countField()->setFocus();
    EXPECT_EQ(press(Qt::Key_Tab), window().angleField()) << selected;
    EXPECT_EQ(press(Qt::Key_Tab), window().virtualPointsBox()) << selected;
    EXPECT_EQ(press(Qt::Key_Tab), window().auxiliaryLinesBox()) << selected;
    EXPECT_EQ(press(Qt::Key_Tab), window().pathItem(selected)) << selected;
    EXPECT_EQ(press(Qt::Key_Tab), window().countField()) << selected;
    EXPECT_EQ(press(Qt::Key_Backtab), window().pathItem(selected)) << selected;
    EXPECT_EQ(press(Qt::Key_Backtab), window().auxiliaryLinesBox()) << selected;
  }

  // "Hilfslinien" is skipped while it is disabled.
  QTest::mouseClick(window().virtualPointsBox(), Qt::LeftButton);
  window().virtualPointsBox()->setFocus();
  EXPECT_EQ(press(Qt::Key_Tab), window().pathItem(1));
}

using StatusReadout = GuiTest;

TEST_F(StatusReadout, PointerOntoAnyPartOfTheStatusBarEmptiesIt) {
  QList<QWidget*> places;
  for (QLabel* panel : window().statusBar()->findChildren<QLabel*>()) places << panel;
  ASSERT_EQ(places.size(), 6);
  places << window().statusBar();
  for (QWidget* place : places) {
    QTest::mouseMove(window().picture(), {200, 150});
    ASSERT_EQ(window().panelText(5), "(200;150)");
    const QPoint inside =
        place == window().statusBar() ? QPoint(place->width() - 30, 5) : place->rect().center();
    QTest::mouseMove(place, inside);
    EXPECT_EQ(window().panelText(5), "") << places.indexOf(place);
  }
}

TEST_F(StatusReadout, UsualReadoutsFitTheirPanel) {
  // x0 150 and y0 50 put world (-120;-45) under picture pixel (30, 5).
  for (const char* b : {"bRight", "bRight", "bRight", "bDown"}) button(b)->click();
  const QLabel* panel = window().statusBar()->findChildren<QLabel*>()[5];
  for (const auto& [pixel, text] :
       {std::pair{QPoint(200, 150), "(50;100)"}, std::pair{QPoint(30, 5), "(-120;-45)"},
        std::pair{QPoint(514, 390), "(364;340)"}}) {
    QTest::mouseMove(window().picture(), pixel);
    EXPECT_EQ(window().panelText(5), text);
    EXPECT_LE(panel->sizeHint().width(), panel->width()) << text;
  }
  button("bLeft")->click();
  button("bLeft")->click();
  button("bLeft")->click();
  button("bUp")->click();
  QTest::mouseMove(window().picture(), {200, 150});
  EXPECT_EQ(window().panelText(5), "(200;150)");
  EXPECT_LE(panel->sizeHint().width(), panel->width());
}

}  // namespace
}  // namespace spiegel
