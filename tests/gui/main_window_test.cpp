/*
 * Drives the main window through its buttons, menu items and fields, and checks what comes out:
 * status panels, log lines, picture pixels and message texts. Tests on the fixture each get a
 * fresh Desktop whose dialogs are answered by the fixture's callbacks, so a click or trigger
 * returns only after its dialog has been dealt with. Many checks count log lines, where one
 * complete run at the start values adds 15. The locale test builds its own Desktop, because the
 * default locale must be in place first and restored afterwards.
 */
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "../support/known_texts.h"
#include "gui_fixture.h"
#include "help_window.h"
#include "menu_items.h"

namespace spiegel {
namespace {

using MainWindowTest = GuiTest;

// Expected log of one run at the start values, as a list that compares directly with logLines(),
// which drops empty lines.
QStringList DefaultRun() {
  QStringList lines;
  for (const std::string& line : known::DefaultRunLog()) lines << QString::fromStdString(line);
  return lines;
}

TEST_F(MainWindowTest, StartsWhiteAndEmptyWithTheStartValues) {
  EXPECT_EQ(window().windowTitle(), "Spiegelung am Lumivex 2.0");
  EXPECT_EQ(window().picture()->size(), QSize(515, 391));
  EXPECT_TRUE(pictureIsWhite());
  EXPECT_TRUE(logLines().isEmpty());
  const QStringList expected = {"x0: 0", "y0: 0", "scale: 1.00", "", "", ""};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(window().panelText(i), expected[i]) << i;
  EXPECT_EQ(window().focusWidget(), window().countField());
  EXPECT_EQ(program->scene().A, (Point{500, 200}));
  EXPECT_EQ(program->scene().Winkel, 30);
  EXPECT_TRUE(program->logWindow().isHidden());
  const QPoint centre = window().screen()->availableGeometry().center();
  // Two pixels of tolerance absorb the rounding when odd sizes are halved.
  EXPECT_LE((window().frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST_F(MainWindowTest, MenusButtonsAndToolTips) {
  const std::pair<const char*, const char*> actions[] = {
      {"Zeichnen1", "&Zeichnen"},
      {"BildLschen1", "Bild &Löschen"},
      {"Beenden1", "&Beenden"},
      {"Rueckgaengig1", "&Rückgängig"},
      {"Wiederholen1", "&Wiederholen"},
      {"Optionen2", "Optionen"},
      {"Farbwahl1", "&Farbwahl"},
      {"Log1", "&Log ansehen"},
      {"Logdrucken1", "Log drucken"},
      {"Loglschen1", "Log löschen"},
      {"FigurEinpassen1", "Figur &einpassen"},
      {"DickeLinien1", "&Dicke Linien"},
      {"AlleBilder1", "Alle &Bilder (beide Spiegelfolgen)"},
      {"Kurzanleitung1", "&Kurzanleitung"},
      {"Ueber1", "Ü&ber Spiegelung"}};
  for (const auto& [name, text] : actions) {
    QAction* action = window().findChild<QAction*>(name);
    // Stops the test here, since the next line would dereference a null action.
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(action->text(), QString::fromUtf8(text)) << name;
  }
  QStringList menus;
  for (QAction* menu : window().menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&Datei", "&Bearbeiten", "E&xtras", "&Fenster", "&Hilfe"}));
  // Within a menu, no two items share an access key: the key would pick the first only.
  for (QMenu* menu : window().menuBar()->findChildren<QMenu*>()) {
    QStringList keys;
    for (QAction* action : menu->actions()) {
      const QString text = action->text();
      const qsizetype at = text.indexOf('&');
      // Takes the character after the "&": in "Bild &Löschen" the "&" is at index 5, so the key is
      // "l". Lower case makes "L" and "l" count as the same key. A "&" at the very end marks no
      // key and is skipped.
      if (at >= 0 && at + 1 < text.size()) keys << text.mid(at + 1, 1).toLower();
    }
    // removeDuplicates() returns how many entries it removed, so 0 means that all keys in the menu
    // differ.
    EXPECT_EQ(keys.removeDuplicates(), 0) << menu->title().toStdString();
  }
  const std::pair<const char*, const char*> tips[] = {{"bUp", "Bild nach oben schieben"},
                                                      {"bDown", "Bild nach unten schieben"},
                                                      {"bLeft", "Bild nach links schieben"},
                                                      {"bRight", "Bild nach rechts schieben"},
                                                      {"bZoomIn", "Bild vergrößern"},
                                                      {"bZoomOut", "Bild verkleinern"},
                                                      {"bEinpassen", "Figur einpassen (Strg+0)"}};
  for (const auto& [name, tip] : tips) {
    QToolButton* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->toolTip(), QString::fromUtf8(tip)) << name;
    EXPECT_EQ(b->size(), QSize(22, 22)) << name;
    EXPECT_FALSE(b->icon().isNull()) << name;
  }
  EXPECT_EQ(window().countField()->toolTip(), "von 0 bis 10");
  EXPECT_EQ(window().countUpDown()->toolTip(), "Von 0 bis 10");
  EXPECT_EQ(button("bZeichnen")->text(), "&Zeichnen");
  EXPECT_EQ(button("bLoeschen")->text(), "Löschen");
  EXPECT_EQ(window().pathItem(0)->text(), "alle");
  EXPECT_EQ(window().pathItem(1)->text(), "1. Strahlengang");
  EXPECT_TRUE(window().pathItem(0)->isChecked());
  EXPECT_EQ(window().angleField()->text(), "30");
}

// A string_view need not end in a null character, so its length is passed along.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The menus are the core's table: its menus and items in order, with labels, keys, separators
// and check marks; a task leaves exactly the items offered that the table offers in a task.
TEST_F(MainWindowTest, MenusAreTheCoresTable) {
  const QList<QAction*> bar = window().menuBar()->actions();
  // Must hold before the loop, which uses the table's index to reach into the menu bar.
  ASSERT_EQ(bar.size(), static_cast<qsizetype>(Menus().size()));
  for (std::size_t m = 0; m < Menus().size(); ++m) {
    const Menu& entry = Menus()[m];
    QMenu* menu = bar[static_cast<qsizetype>(m)]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), Utf8(entry.id));
    EXPECT_EQ(menu->title(), Utf8(entry.label));
    std::vector<const MenuItem*> items;
    for (const MenuItem& item : MenuItems()) {
      // Collects this menu's items in table order, so that position i in the table can be compared
      // with action i in the menu.
      if (item.menu == entry.id) items.push_back(&item);
    }
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << entry.id;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const MenuItem& item = *items[i];
      QAction* action = actions[static_cast<qsizetype>(i)];
      EXPECT_EQ(action->isSeparator(), item.separator) << entry.id << " " << i;
      EXPECT_EQ(action->objectName(), Utf8(item.id));
      // A separator has no label, keys or check mark to compare; its place and object name were
      // checked above.
      if (item.separator) continue;
      EXPECT_EQ(action->text(), Utf8(item.label)) << item.id;
      QList<QKeySequence> keys;
      for (const std::string_view key : item.keys) {
        // Empty entries among an item's keys stand for no shortcut and are left out. PortableText
        // reads key names in their fixed English form, whatever language the interface speaks.
        if (!key.empty()) keys << QKeySequence(Utf8(key), QKeySequence::PortableText);
      }
      // Compares the order too: the first key in the table must be the action's first shortcut.
      EXPECT_EQ(action->shortcuts(), keys) << item.id;
      EXPECT_EQ(action->isCheckable(), item.checkable) << item.id;
    }
  }
  // Any angle other than the start value 30 will do; the run that follows then changes something
  // that can be undone.
  window().angleField()->setText("50");
  draw();  // something to undo, so that the task's lock is seen on "Rückgängig" too
  window().startExercise();
  for (const MenuItem& item : MenuItems()) {
    if (item.separator) continue;
    const auto* action = window().findChild<QAction*>(Utf8(item.id));
    ASSERT_NE(action, nullptr) << item.id;
    // In a task undo and redo follow the markers, of which there are none yet.
    const bool history = item.id == "Rueckgaengig1" || item.id == "Wiederholen1";
    // Undo and redo are expected to be disabled here whatever their table entry says; for the
    // other items inTask alone decides.
    EXPECT_EQ(action->isEnabled(), item.inTask && !history) << item.id;
  }
  window().endExercise();
  // The undo step from before the task is available again once it ends.
  EXPECT_TRUE(window().findChild<QAction*>("Rueckgaengig1")->isEnabled());
  EXPECT_TRUE(window().findChild<QAction*>("Zeichnen1")->isEnabled());
}

// Alt+H opens "Hilfe"; K the short guide, a window that Escape closes; "Über Spiegelung" names
// the version, the licence and the source.
TEST_F(MainWindowTest, HelpAndAboutOpenByKeyboard) {
  // Activation is requested from the window system and may take effect later, so the test waits
  // for it before sending keys.
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  QTest::keyClick(&window(), Qt::Key_H, Qt::AltModifier);
  ASSERT_TRUE(
      QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 5000))
      << "the menu Hilfe opens";
  // The open menu receives the keys now, so K goes to the popup and not to the main window.
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_K);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window().helpWindow() && window().helpWindow()->isVisible(); }, 5000))
      << "the short guide opens";
  const QString guide = window().helpWindow()->text().toPlainText();
  for (const char* part :
       {"Kurzanleitung", "Figur einpassen", "Schritt für Schritt", "Rückgängig", "Tasten"}) {
    EXPECT_TRUE(guide.contains(QString::fromUtf8(part))) << part;
  }
  // Sent to the text inside the window, so this also checks that the text view does not keep
  // Escape for itself.
  QTest::keyClick(&window().helpWindow()->text(), Qt::Key_Escape);
  EXPECT_FALSE(window().helpWindow()->isVisible());

  // The fixture's runner records the box's text and answers OK, so trigger() returns at once and
  // the text can be read from messages.
  trigger("Ueber1");
  ASSERT_EQ(messages.size(), 1);
  for (const char* part : {"Spiegelung 2.0", "GNU General Public License", "Quelltext: "}) {
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8(part))) << part;
  }
}

TEST_F(MainWindowTest, EveryCaptionFitsItsControl) {
  // Measures the caption without its "&", which only marks the access key and takes no width. The
  // text is copied because remove() changes the string it is called on.
  auto textWidth = [](const QWidget* w, const QString& text) {
    return w->fontMetrics().horizontalAdvance(QString(text).remove('&'));
  };
  for (QWidget* w : window().findChildren<QWidget*>()) {
    // Skips controls that would stay hidden even with the window shown, since their sizes may
    // never have been laid out.
    if (!w->isVisibleTo(&window())) continue;
    const std::string name = w->objectName().toStdString();
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
      // The 8 pixels, like the 6 for buttons below, leave some room beside the bare text.
      EXPECT_LE(textWidth(group, group->title()) + 8, group->width()) << name;
    } else if (auto* button = qobject_cast<QToolButton*>(w); button && button->icon().isNull()) {
      EXPECT_LE(textWidth(button, button->text()) + 6, button->width()) << name;
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
               qobject_cast<QLabel*>(w)) {
      // For these controls the size hint already includes the text and, where there is one, the
      // box or circle beside it, so no margin is added.
      EXPECT_LE(w->sizeHint().width(), w->width()) << name;
    }
  }
}

TEST_F(MainWindowTest, DrawAppendsTheRunAndPaintsTheFigure) {
  draw();
  EXPECT_EQ(logLines(), DefaultRun());
  // Row 202 is the middle of the first mirror's body, which covers rows 200 to 204. The next check
  // takes the left end of the eye's marker, which spans columns 395 to 404 around the eye at 400.
  EXPECT_EQ(pixel(300, 202), kSilver);
  EXPECT_EQ(pixel(395, 150), kRed);
  trigger("Zeichnen1");  // the menu item does the same, and the log keeps growing
  EXPECT_EQ(logLines().size(), 30);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindowTest, ClearingThePictureKeepsTheLog) {
  for (const char* how : {"bLoeschen", "BildLschen1"}) {
    draw();
    // The name decides the way: "BildLschen1" belongs to a menu action, so no tool button is found
    // and the menu item is triggered instead.
    if (QToolButton* b = button(how)) {
      b->click();
    } else {
      trigger(how);
    }
    EXPECT_TRUE(pictureIsWhite()) << how;
  }
  // Two draws of 15 lines each; neither way of clearing removed or added a line.
  EXPECT_EQ(logLines().size(), 30);
}

TEST_F(MainWindowTest, VirtualPointsCoupleTheAuxiliaryLines) {
  QCheckBox* points = window().virtualPointsBox();
  QCheckBox* aux = window().auxiliaryLinesBox();
  points->click();
  EXPECT_FALSE(aux->isChecked());
  EXPECT_FALSE(aux->isEnabled());
  // Puts the box into a state the coupling did not leave it in. The next click must still tick it,
  // which shows that the box is set to a fixed state and not just toggled.
  aux->setEnabled(true);
  aux->setChecked(false);
  points->click();
  EXPECT_TRUE(aux->isChecked());
  EXPECT_TRUE(aux->isEnabled());
}

TEST_F(MainWindowTest, CountStepsRenameTheSinglePathItem) {
  QToolButton* up = window().countUpDown()->upArrow();
  QTest::mouseClick(up, Qt::LeftButton);
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(window().countField()->text(), "3");
  EXPECT_EQ(window().pathItem(1)->text(), "3. Strahlengang");
  // Twelve more steps from 3 would reach 15, so the last five clicks must have no effect.
  for (int i = 0; i < 12; ++i) QTest::mouseClick(up, Qt::LeftButton);  // stops at 10, no wrap
  EXPECT_EQ(window().countUpDown()->value(), 10);
  // Steps down from 10 to 9, so the clicks beyond the limit were not stored up.
  QTest::keyClick(window().countField(), Qt::Key_Down);
  EXPECT_EQ(window().pathItem(1)->text(), "9. Strahlengang");
}

TEST_F(MainWindowTest, TypedCountsFollowOnlyWhenValid) {
  window().countField()->selectAll();
  // Arrives key by key: "1" is a valid count and is taken, then "15" is out of range and leaves
  // the count at 1.
  QTest::keyClicks(window().countField(), "15");
  EXPECT_EQ(window().countUpDown()->value(), 1);
  window().countField()->selectAll();
  QTest::keyClicks(window().countField(), "4");
  EXPECT_EQ(window().countUpDown()->value(), 4);
  EXPECT_EQ(window().pathItem(1)->text(), "4. Strahlengang");  // the item follows typed counts too
}

TEST_F(MainWindowTest, SinglePathDrawsOnlyTheChosenPath) {
  // With a count of 0 the second path item stands for the direct line alone.
  window().countUpDown()->setValue(0);
  window().pathItem(1)->click();
  draw();
  // The first four log lines are skipped; a single colour line after them means that one path was
  // drawn. Colour 0 is black.
  EXPECT_EQ(logLines().mid(4), QStringList{"Farbe: 0"});
}

TEST_F(MainWindowTest, NavigationUpdatesItsPanelAndRedraws) {
  const struct {
    const char* button;
    int panel;
    // The steps build on each other, so their order matters: x0 goes from 0 to 50 to 100 and, with
    // the last step, back to 50.
    const char* text;
  } steps[] = {{"bRight", 0, "x0: 50"},       {"bRight", 0, "x0: 100"},
               {"bDown", 1, "y0: 50"},        {"bUp", 1, "y0: 0"},
               {"bZoomIn", 2, "scale: 1.20"}, {"bZoomOut", 2, "scale: 1.00"},
               {"bLeft", 0, "x0: 50"}};
  int runs = 0;
  for (const auto& s : steps) {
    button(s.button)->click();
    ++runs;
    EXPECT_EQ(window().panelText(s.panel), s.text) << s.button;
    // Each click is exactly one run, so the seventh step ends at 105 lines.
    EXPECT_EQ(logLines().size(), 15 * runs) << s.button;
    EXPECT_EQ(window().panelText(3), "");
    EXPECT_EQ(window().panelText(4), "");
  }
  // x0 is 50 after the last step, which moves the mirror's left end from column 200 to column 250;
  // column 249 just before it must be white.
  EXPECT_EQ(pixel(250, 204), kSilver);  // the first mirror lies 50 pixels further right
  EXPECT_EQ(pixel(249, 204), kWhite);
}

// Sends the move straight to the given widget, in that widget's own coordinates, without moving
// the real pointer. sendEvent() returns after the event has been handled, so the panel can be read
// at once.
void MoveMouse(QWidget* widget, QPoint pos) {
  QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

TEST_F(MainWindowTest, MouseReadoutShowsWorldCoordinates) {
  MoveMouse(window().picture(), {200, 150});
  EXPECT_EQ(window().panelText(5), "(200;150)");
  button("bLeft")->click();
  MoveMouse(window().picture(), {200, 150});
  // The left button made x0 -50, so the pointer at column 200 now lies over world x 200 - (-50) =
  // 250.
  EXPECT_EQ(window().panelText(5), "(250;150)");
  MoveMouse(button("bUp"), {5, 5});  // over a control inside a panel: nothing changes
  EXPECT_EQ(window().panelText(5), "(250;150)");
  MoveMouse(window().statusBar(), {300, 5});
  EXPECT_EQ(window().panelText(5), "");
}

TEST_F(MainWindowTest, ColourDialogRunsWhetherConfirmedOrCancelled) {
  trigger("Farbwahl1");
  // answerColors is not set yet, so the fixture answers this dialog as cancelled.
  EXPECT_EQ(logLines().size(), 15);  // cancelled: still a run
  answerColors = [](QColorDialog&) {
    // Custom colours belong to QColorDialog as a whole and not to one dialog, so a static call is
    // enough to act as the user's choice. Slot 1 corresponds to ColorB.
    QColorDialog::setCustomColor(1, QColor(255, 0, 0));
    return QDialog::Accepted;
  };
  trigger("Farbwahl1");
  // The palette text puts red in the lowest byte: pure red is written 0000FF, which is the 255 in
  // the log line below.
  EXPECT_EQ(window().palette()[1], "ColorB=0000FF");
  EXPECT_EQ(window().palette()[0], "ColorA=000000");
  EXPECT_EQ(logLines().last(), "Farbe: 255");
}

TEST_F(MainWindowTest, UnreadableAngleShowsTheMessageAndTouchesNothing) {
  draw();
  // A separate copy keeps the pixels as they were, whatever is painted on the surface later.
  const QImage before = window().picture()->surface().copy();
  window().angleField()->setText("x");
  draw();
  EXPECT_EQ(messages, QStringList{"Eine Gleitkommazahl eingeben!"});
  EXPECT_EQ(window().focusWidget(), window().angleField());
  EXPECT_EQ(logLines().size(), 15);
  EXPECT_EQ(window().picture()->surface(), before);
  // The picture and the log are untouched, but the scene's angle is not: it drops from 30 to 0.
  EXPECT_EQ(program->scene().Winkel, 0);
}

TEST_F(MainWindowTest, ArithmeticFaultIsShownAndTheWindowStaysUsable) {
  answerOptions = [](OptionsDialog& options) {
    // A length of 0 is a readable number, so the dialog accepts it and closes; the fault appears
    // only during the run.
    options.field("eLaenge")->setText("0");
    options.okButton()->click();
  };
  trigger("Optionen2");
  draw();
  EXPECT_EQ(messages, QStringList{"Ungültige Gleitkommaoperation"});
  // The failed run had already written four lines before it stopped, and these stay in the log.
  EXPECT_EQ(logLines().size(), 4);
  // The callback stays in place until it is replaced, so the second dialog needs its own answer.
  answerOptions = [](OptionsDialog& options) {
    options.field("eLaenge")->setText("300");
    options.okButton()->click();
  };
  trigger("Optionen2");
  draw();
  // Skips the four lines of the failed run; what follows must equal a run that never saw the
  // fault.
  EXPECT_EQ(logLines().mid(4), DefaultRun());
}

TEST_F(MainWindowTest, PictureSurfaceFollowsAGrowingWindow) {
  draw();
  window().resize(window().width() + 200, window().height() + 100);
  // Lets the pending resize and layout events run, so that the picture has its new size when it is
  // read.
  QApplication::processEvents();
  const QSize area = window().picture()->size();
  // The picture takes up all the growth: 515 + 200 = 715 and 391 + 100 = 491.
  EXPECT_EQ(area, QSize(715, 491));
  EXPECT_EQ(window().picture()->surface().size(), area);
  EXPECT_EQ(pixel(700, 480), kWhite);  // grown, not redrawn
  draw();  // centre moved to (357, 245): the figure shifts and nothing is cut off
  EXPECT_EQ(pixel(300, 202), kSilver);
}

TEST_F(MainWindowTest, QuitEndsTheProgramWithItsWindows) {
  trigger("Log1");  // an open log window does not keep the program alive
  // Queued so that it fires inside exec(); quitting before the event loop runs would not end it.
  QTimer::singleShot(0, [this] { trigger("Beenden1"); });
  // Guards against a hang: if quitting fails, the loop ends after five seconds with 99 and the
  // next check reports it.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(program->logWindow().isVisible());
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(program->scene().PPunkt.empty());
}

TEST(MainWindowLocale, GermanSettingsUseTheComma) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    // Built after the locale is set, and destroyed at the end of the block before the locale is
    // put back.
    Desktop program;
    program.Show();
    EXPECT_EQ(program.mainWindow().panelText(2), "scale: 1,00");
    program.mainWindow().angleField()->setText("30,0");
    program.mainWindow().findChild<QToolButton*>("bZeichnen")->click();
    // With length 300 and angle 30 from the vertex (200, 200), B is at x = 200 + 300 * cos 30° =
    // 459.81 and y = 200 - 300 * sin 30° = 50. The comma shows that the log follows the locale as
    // well as the input field.
    EXPECT_TRUE(program.logWindow().logEdit().toPlainText().contains("B: 459,81 ; 50"));
  }
  // The default locale is process-wide, and tests that run later expect "." in numbers.
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace spiegel

namespace spiegel {
namespace {

// No Desktop is built here, so the German texts must come from the toolkit setup done before the
// tests run.
TEST(Toolkit, SpeaksGerman) {
  QColorDialog dialog;
  // Makes Qt build the dialog from its own widgets; a native dialog would have no QPushButton
  // children to search.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  QStringList texts;
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
  EXPECT_TRUE(texts.contains("Abbrechen")) << texts.join("|").toStdString();
}

}  // namespace
}  // namespace spiegel
