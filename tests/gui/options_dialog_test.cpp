/*
 * Checks the options dialog's layout, its input checking and what its values do to the scene and
 * the next run. Tests work on program->optionsDialog() directly, or go through the Optionen2
 * command, for which answerOptions has to be set first because it plays the user while the command
 * runs. Both ways meet the same dialog and scene, so a test can go on editing a dialog that a
 * failed OK left open. Error texts collect in messages.
 */
#include <QScreen>
#include <QTest>

#include "gui_fixture.h"

namespace spiegel {
namespace {

using OptionsDialogTest = GuiTest;

TEST_F(OptionsDialogTest, LayoutAndDefaults) {
  OptionsDialog& dialog = program->optionsDialog();
  EXPECT_EQ(dialog.windowTitle(), "Optionen");
  EXPECT_EQ(dialog.size(), QSize(301, 189));
  const char* texts[8] = {"200", "200", "300", "5", "400", "150", "300", "180"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dialog.fields()[i]->text(), texts[i]) << i;
  EXPECT_TRUE(dialog.okButton()->isDefault());
  EXPECT_EQ(dialog.focusWidget(), dialog.field("eLaenge"));
  // Tab order: eLaenge, eBreite, eScheitelX, eScheitelY, eAugeX, eAugeY, ePunktX, ePunktY, OK
  QWidget* w = dialog.field("eLaenge");
  QStringList order;
  // After eight steps w has moved past the last field, so the check after the list sees the ninth
  // stop, the OK button.
  for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) order << w->objectName();
  EXPECT_EQ(order, (QStringList{"eLaenge", "eBreite", "eScheitelX", "eScheitelY", "eAugeX",
                                "eAugeY", "ePunktX", "ePunktY"}));
  EXPECT_EQ(w, dialog.okButton());
}

TEST_F(OptionsDialogTest, UnreadableLengthKeepsTheDialogOpen) {
  answerOptions = [](OptionsDialog& options) {
    options.show();
    options.field("eLaenge")->setText("abc");
    options.okButton()->click();
  };
  trigger("Optionen2");
  OptionsDialog& dialog = program->optionsDialog();
  EXPECT_EQ(messages, QStringList{"Eine Gleitkommazahl eingeben!"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), dialog.field("eLaenge"));
  // The unreadable length is stored as 0, yet A stays at x 500: recomputed with it, A would fall
  // on the vertex at x 200.
  EXPECT_EQ(program->scene().Laenge, 0);
  EXPECT_EQ(program->scene().A, (Point{500, 200}));  // the points wait for valid values
  dialog.field("eLaenge")->setText("250");
  dialog.okButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  // Vertex x 200 plus the new length 250 gives 450.
  EXPECT_EQ(program->scene().A, (Point{450, 200}));
}

TEST_F(OptionsDialogTest, TwoBadFieldsAreReportedOneAtATimeInReadingOrder) {
  OptionsDialog& dialog = program->optionsDialog();
  dialog.show();
  dialog.field("eLaenge")->setText("b");     // first in tab order
  dialog.field("eScheitelY")->setText("a");  // first in reading order
  dialog.okButton()->click();
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(dialog.focusWidget(), dialog.field("eScheitelY"));
  dialog.field("eScheitelY")->setText("210");
  dialog.okButton()->click();
  EXPECT_EQ(messages.size(), 2);
  EXPECT_EQ(dialog.focusWidget(), dialog.field("eLaenge"));
  // The corrected 210 is stored although the same OK stopped at the length: a field ahead of the
  // bad one has already been taken over.
  EXPECT_EQ(program->scene().ScheitelY, 210);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(OptionsDialogTest, CloseBoxValidatesLikeOkAndEscapeDoesNothing) {
  OptionsDialog& dialog = program->optionsDialog();
  dialog.show();
  // The bad width is in place before Escape, so a check run by that key would show up as a
  // message.
  dialog.field("eBreite")->setText("x");
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(messages.isEmpty());
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages, QStringList{"Eine Gleitkommazahl eingeben!"});
  dialog.field("eBreite")->setText("7");
  dialog.close();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(program->scene().Breite, 7);
}

TEST_F(OptionsDialogTest, EnterPressesOk) {
  OptionsDialog& dialog = program->optionsDialog();
  dialog.show();
  dialog.field("eAugeX")->setText("410");
  QTest::keyClick(dialog.field("eAugeX"), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(program->scene().Auge, (Point{410, 150}));
}

TEST_F(OptionsDialogTest, NewVertexTakesEffectInTheNextRun) {
  answerOptions = [](OptionsDialog& options) {
    options.field("eScheitelX")->setText("100");
    options.field("eScheitelY")->setText("100");
    options.okButton()->click();
  };
  trigger("Optionen2");
  EXPECT_TRUE(pictureIsWhite());  // closing draws nothing
  draw();
  ASSERT_GE(logLines().size(), 2);
  EXPECT_EQ(logLines()[1], "A: 400 ; 100");
  // The mirror starts at the vertex (100, 100) with length 300 and width 5: x 399 and y 104 are
  // still silver, x 400 is already white.
  EXPECT_EQ(pixel(100, 102), kSilver);
  EXPECT_EQ(pixel(399, 104), kSilver);
  EXPECT_EQ(pixel(400, 102), kWhite);
}

TEST_F(OptionsDialogTest, AngleFailureThenCloseUsesAngleZero) {
  window().angleField()->setText("x");
  draw();
  answerOptions = [](OptionsDialog& options) { options.okButton()->click(); };
  trigger("Optionen2");
  // With angle 0, B lies level with the vertex: 200 + 300 = 500, the same point as A.
  EXPECT_EQ(program->scene().B, (Point{500, 200}));
}

}  // namespace
}  // namespace spiegel

namespace spiegel {
namespace {

TEST_F(OptionsDialogTest, OpensCentredOnTheScreenNotOverTheMainWindow) {
  const QRect screen = window().screen()->availableGeometry();
  // Two window positions, 300 pixels apart across and 200 down: a dialog centred over the window
  // would move along and miss the screen's centre at least once.
  for (const QPoint corner : {screen.topLeft(), screen.topLeft() + QPoint(300, 200)}) {
    window().move(corner);
    QPoint centre;
    answerOptions = [&centre](OptionsDialog& options) {
      options.show();  // as the modal run does
      centre = options.frameGeometry().center();
      options.okButton()->click();
    };
    trigger("Optionen2");
    EXPECT_LE((centre - screen.center()).manhattanLength(), 2) << corner.x();
  }
}

}  // namespace
}  // namespace spiegel
