// The menu "Bearbeiten" with "Rückgängig" and "Wiederholen": where it stands, its items and
// keys, and what the two do to the controls, the log, the option fields and a task's markers.
// Headless; the real keys (and a text field's own undo) are tested under Xvfb (undo_x11_main).
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "../support/run_process.h"
#include "driver_lines.h"
#include "exercise_bar.h"
#include "exercise_mode.h"
#include "gui_fixture.h"
#include "scene_io.h"
#include "soon.h"

namespace spiegel {
namespace {

class UndoTest : public GuiTest {
 protected:
  QAction* undoItem() { return window().findChild<QAction*>("Rueckgaengig1"); }
  QAction* redoItem() { return window().findChild<QAction*>("Wiederholen1"); }
  QLineEdit* option(const char* name) { return program->optionsDialog().field(name); }
  // The lines the log gained since `before` lines.
  QStringList linesSince(qsizetype before) { return logLines().mid(before); }
  void drawAngle(const char* angle) {
    window().angleField()->setText(angle);
    draw();
  }
};

TEST_F(UndoTest, BearbeitenStandsBetweenDateiAndExtrasWithItsTwoItems) {
  QStringList menus;
  QStringList names;
  for (QAction* menu : window().menuBar()->actions()) {
    menus << menu->text();
    names << (menu->menu() ? menu->menu()->objectName() : QString());
  }
  EXPECT_EQ(menus, (QStringList{"&Datei", "&Bearbeiten", "E&xtras", "&Fenster", "&Hilfe"}));
  EXPECT_EQ(names, (QStringList{"Datei1", "Bearbeiten1", "Optionen1", "Fenster1", "Hilfe1"}));
  auto* edit = window().findChild<QMenu*>("Bearbeiten1");
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->actions().size(), 2);
  EXPECT_EQ(edit->actions()[0], undoItem());
  EXPECT_EQ(edit->actions()[1], redoItem());
  EXPECT_EQ(undoItem()->text(), QString::fromUtf8("&Rückgängig"));
  EXPECT_EQ(redoItem()->text(), "&Wiederholen");
  EXPECT_EQ(undoItem()->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Z")}));
  EXPECT_EQ(redoItem()->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  // Window shortcuts, which a text field with the focus overrides with its own undo.
  EXPECT_EQ(undoItem()->shortcutContext(), Qt::WindowShortcut);
  EXPECT_EQ(redoItem()->shortcutContext(), Qt::WindowShortcut);
}

TEST_F(UndoTest, ItemsFollowTheHistory) {
  EXPECT_FALSE(undoItem()->isEnabled());
  EXPECT_FALSE(redoItem()->isEnabled());
  drawAngle("30");  // the start value: no change, no entry
  EXPECT_FALSE(undoItem()->isEnabled());
  drawAngle("50");
  EXPECT_TRUE(undoItem()->isEnabled());
  EXPECT_FALSE(redoItem()->isEnabled());
  undoItem()->trigger();
  EXPECT_FALSE(undoItem()->isEnabled());
  EXPECT_TRUE(redoItem()->isEnabled());
  redoItem()->trigger();
  EXPECT_TRUE(undoItem()->isEnabled());
  EXPECT_FALSE(redoItem()->isEnabled());
  // Views and "Löschen" are no entries.
  trigger("BildLschen1");
  button("bZoomIn")->click();
  undoItem()->trigger();
  EXPECT_EQ(window().angleField()->text(), "30");
  EXPECT_EQ(window().panelText(2), "scale: 1.20");
}

TEST_F(UndoTest, UndoShowsTheEarlierControlsAndRunsAsZeichnen) {
  drawAngle("30");
  drawAngle("50");
  window().countUpDown()->setValue(3);
  window().virtualPointsBox()->click();  // also takes "Hilfslinien" off
  window().pathItem(1)->click();
  trigger("DickeLinien1");  // a shown figure is drawn again: a run, an entry
  draw();
  const qsizetype before = logLines().size();
  undoItem()->trigger();
  EXPECT_EQ(window().angleField()->text(), "50");
  EXPECT_EQ(window().reflectionCount(), 1);
  EXPECT_TRUE(window().virtualPointsBox()->isChecked());
  EXPECT_TRUE(window().auxiliaryLinesBox()->isChecked());
  EXPECT_TRUE(window().pathItem(0)->isChecked());
  EXPECT_FALSE(window().findChild<QAction*>("DickeLinien1")->isChecked());
  EXPECT_EQ(linesSince(before), Driver({"--winkel", "50"}));
  const qsizetype later = logLines().size();
  undoItem()->trigger();
  EXPECT_EQ(window().angleField()->text(), "30");
  EXPECT_EQ(linesSince(later), Driver({"--winkel", "30"}));
  redoItem()->trigger();
  redoItem()->trigger();
  EXPECT_EQ(window().reflectionCount(), 3);
  EXPECT_FALSE(window().virtualPointsBox()->isChecked());
  EXPECT_FALSE(window().auxiliaryLinesBox()->isEnabled());
  EXPECT_TRUE(window().pathItem(1)->isChecked());
  EXPECT_TRUE(window().findChild<QAction*>("DickeLinien1")->isChecked());
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(UndoTest, TheOptionsAreOneEntryAndTheirFieldsComeBack) {
  answerOptions = [this](OptionsDialog& dialog) {
    option("ePunktX")->setText("123");
    option("ePunktY")->setText("46");
    dialog.accept();
  };
  trigger("Optionen2");
  EXPECT_EQ(program->scene().PunktX, 123);
  EXPECT_TRUE(undoItem()->isEnabled());
  undoItem()->trigger();
  EXPECT_EQ(option("ePunktX")->text(), QString::fromUtf8(kOptionFields[6].defaultText));
  EXPECT_EQ(option("ePunktY")->text(), QString::fromUtf8(kOptionFields[7].defaultText));
  EXPECT_EQ(program->program().optionTexts(), DefaultOptionTexts());
  redoItem()->trigger();
  EXPECT_EQ(option("ePunktX")->text(), "123");
  EXPECT_EQ(option("ePunktY")->text(), "46");
  EXPECT_EQ(program->scene().PunktX, 123);
}

TEST_F(UndoTest, AnOpenedSceneIsOneEntry) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.spiegel");
  SceneFile file;
  file.controls.winkel = "72";
  file.controls.anzahl = 4;
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QByteArray::fromStdString(WriteSceneFile(file)));
  out.close();
  OpenScene(window(), path);
  EXPECT_EQ(window().angleField()->text(), "72");
  undoItem()->trigger();
  EXPECT_EQ(window().angleField()->text(), "30");
  EXPECT_EQ(window().reflectionCount(), 1);
  redoItem()->trigger();
  EXPECT_EQ(window().angleField()->text(), "72");
  EXPECT_EQ(window().reflectionCount(), 4);
}

TEST_F(UndoTest, InATaskUndoTakesBackMarkersOnlyAndNoSceneOpens) {
  drawAngle("50");
  window().startExercise();
  ASSERT_TRUE(window().exercise().active());
  EXPECT_FALSE(undoItem()->isEnabled());  // the scene's history waits for the task's end
  const auto markers = [&] { return window().exercise().session().markers().size(); };
  window().picture()->setFocus();
  QTest::keyClick(window().picture(), Qt::Key_Return);
  QTest::keyClick(window().picture(), Qt::Key_Right);
  ASSERT_EQ(markers(), 1u);
  EXPECT_TRUE(undoItem()->isEnabled());
  const double movedX = window().exercise().session().markers()[0].x;
  undoItem()->trigger();  // the move
  EXPECT_EQ(markers(), 1u);
  EXPECT_LT(window().exercise().session().markers()[0].x, movedX);
  EXPECT_FALSE(window().exercise().selected().has_value());
  undoItem()->trigger();  // the placing
  EXPECT_EQ(markers(), 0u);
  EXPECT_FALSE(undoItem()->isEnabled());
  redoItem()->trigger();
  EXPECT_EQ(markers(), 1u);
  EXPECT_EQ(window().angleField()->text(), "50");

  // Every way of opening a scene asks the program first: not while a task runs.
  QTemporaryDir dir;
  const QString path = dir.filePath("b.spiegel");
  SceneFile file;
  file.controls.winkel = "72";
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QByteArray::fromStdString(WriteSceneFile(file)));
  out.close();
  OpenScene(window(), path);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QString::fromUtf8("Während einer Aufgabe")))
      << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains("b.spiegel")) << messages[0].toStdString();
  window().endExercise();
  EXPECT_EQ(window().angleField()->text(), "50");
  undoItem()->trigger();  // the scene's history again
  EXPECT_EQ(window().angleField()->text(), "30");
}

// While a text field has the focus the two items' keys are the field's own undo and redo, also
// those the platform does not bind to a field's redo (Ctrl+Y on X11): the scene stays.
TEST_F(UndoTest, TextFieldsKeepTheUndoKeys) {
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  drawAngle("50");
  const qsizetype lines = logLines().size();
  QLineEdit* angle = window().angleField();
  angle->setFocus();
  angle->end(false);
  QTest::keyClicks(angle, "7");
  ASSERT_EQ(angle->text(), "507");
  const auto press = [](QKeyCombination keys) {
    QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
  };
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(angle->text(), "50");
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  EXPECT_EQ(angle->text(), "507");
  press(Qt::CTRL | Qt::Key_Z);
  press(Qt::CTRL | Qt::Key_Y);
  EXPECT_EQ(angle->text(), "507");
  EXPECT_EQ(logLines().size(), lines);
  EXPECT_EQ(program->program().run().controls.winkel, "50");
  EXPECT_TRUE(undoItem()->isEnabled());

  // The spin box of a counting task: its typing, not the task's markers.
  window().startExercise();
  auto* kinds = window().exerciseBar()->findChild<QComboBox*>();
  ASSERT_NE(kinds, nullptr);
  kinds->setCurrentIndex(2);
  emit kinds->activated(2);
  window().picture()->setFocus();
  QTest::keyClick(window().picture(), Qt::Key_Return);
  const auto markers = [&] { return window().exercise().session().markers().size(); };
  ASSERT_EQ(markers(), 1u);
  auto* count = window().exerciseBar()->findChild<QSpinBox*>("eAnzahlBilder");
  ASSERT_TRUE(count->isVisible());
  count->setFocus();
  QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(count, "3");
  ASSERT_EQ(count->text(), "3");
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(count->text(), "0");
  press(Qt::CTRL | Qt::Key_Y);
  EXPECT_EQ(count->text(), "3");
  EXPECT_EQ(markers(), 1u);
  EXPECT_TRUE(undoItem()->isEnabled());
  window().picture()->setFocus();
  press(Qt::CTRL | Qt::Key_Z);  // outside the fields: the marker goes
  EXPECT_EQ(markers(), 0u);
  EXPECT_EQ(count->text(), "3");
}

}  // namespace
}  // namespace spiegel
