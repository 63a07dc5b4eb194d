// "Alle Bilder (beide Spiegelfolgen)" in the menu "Extras", as a user switches it: the picture
// and the log as the driver's --alle-bilder gives them, the count over the picture's corner.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "../support/run_process.h"
#include "gui_fixture.h"
#include "scene_file.h"
#include "soon.h"

namespace spiegel {
namespace {

struct SceneValues {
  const char* winkel;
  int anz;
  QPoint auge{400, 150};
  QPoint punkt{300, 180};
};

class AllImagesTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }

  QAction* item() { return window().findChild<QAction*>("AlleBilder1"); }
  QLabel* countLabel() { return window().picture()->findChild<QLabel*>("bildZahl"); }
  QImage shown() { return window().shownPicture().convertToFormat(QImage::Format_RGB32); }
  QString path(const QString& name) { return QDir(dir.path()).filePath(name); }
  QByteArray read(const QString& name) {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  }
  QString description() {
    return QAccessible::queryAccessibleInterface(window().picture())
        ->text(QAccessible::Description);
  }

  // The scene set through the options dialog and the controls, and drawn.
  void drawScene(const SceneValues& s) {
    answerOptions = [&](OptionsDialog& dialog) {
      dialog.field("eAugeX")->setText(QString::number(s.auge.x()));
      dialog.field("eAugeY")->setText(QString::number(s.auge.y()));
      dialog.field("ePunktX")->setText(QString::number(s.punkt.x()));
      dialog.field("ePunktY")->setText(QString::number(s.punkt.y()));
      dialog.okButton()->click();
    };
    trigger("Optionen2");
    window().angleField()->setText(s.winkel);
    window().countUpDown()->setValue(s.anz);
    draw();
  }

  // The driver's run of the same scene: its log lines, its picture in `png`.
  QStringList driver(const SceneValues& s, bool allImages, const QString& png) {
    std::vector<std::string> args = {"--winkel",
                                     s.winkel,
                                     "--anz",
                                     std::to_string(s.anz),
                                     "--auge",
                                     std::to_string(s.auge.x()),
                                     std::to_string(s.auge.y()),
                                     "--punkt",
                                     std::to_string(s.punkt.x()),
                                     std::to_string(s.punkt.y()),
                                     "--png",
                                     path(png).toStdString()};
    if (allImages) args.push_back("--alle-bilder");
    const auto result = testing_support::RunProcess(KONSTRUKTION, args);
    EXPECT_EQ(result.exitCode, 0);
    QStringList lines;
    for (const std::string& line : testing_support::SplitLines(result.out)) {
      lines << QString::fromStdString(line);
    }
    return lines;
  }
  QImage picture(const QString& png) {
    return QImage(path(png)).convertToFormat(QImage::Format_RGB32);
  }
  // The lines of the window's last run, as many as `run` has.
  QStringList lastRun(const QStringList& run) {
    const QStringList lines = logLines();
    return lines.mid(lines.size() - run.size());
  }

  // The menu "Extras" opened by a click on the menu bar, the item by a click on it.
  void clickItem() {
    QMenuBar* bar = window().menuBar();
    auto* extras = window().findChild<QMenu*>("Optionen1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(extras->menuAction()).center());
    ASSERT_SOON(QApplication::activePopupWidget() == extras);
    QTest::mouseClick(extras, Qt::LeftButton, {}, extras->actionGeometry(item()).center());
    ASSERT_SOON(!extras->isVisible());
  }
  // Alt+X opens "Extras", B the item.
  void pressItem() {
    QTest::keyClick(&window(), Qt::Key_X, Qt::AltModifier);
    ASSERT_SOON(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_B);
    ASSERT_SOON(!QApplication::activePopupWidget());
  }

  QTemporaryDir dir;
};

TEST_F(AllImagesTest, TheMenuSwitchesItByMouseAndByKeys) {
  const SceneValues scene{"60", 5};
  ASSERT_NE(item(), nullptr);
  EXPECT_FALSE(item()->isChecked());
  drawScene(scene);
  const QStringList oneChain = driver(scene, false, "eine.png");
  const QStringList bothChains = driver(scene, true, "beide.png");
  EXPECT_EQ(shown(), picture("eine.png"));
  EXPECT_TRUE(countLabel()->isHidden());

  ASSERT_NO_FATAL_FAILURE(clickItem());
  EXPECT_TRUE(item()->isChecked());
  EXPECT_SOON(shown() == picture("beide.png"));  // the shown figure drawn again at once
  EXPECT_EQ(lastRun(bothChains), bothChains);
  EXPECT_SOON(countLabel()->isVisible());

  ASSERT_NO_FATAL_FAILURE(pressItem());
  EXPECT_FALSE(item()->isChecked());
  EXPECT_SOON(shown() == picture("eine.png"));
  EXPECT_EQ(lastRun(oneChain), oneChain);
  EXPECT_SOON(countLabel()->isHidden());

  // A cleared picture stays cleared; the next run takes the option.
  QTest::mouseClick(button("bLoeschen"), Qt::LeftButton);
  const int lines = logLines().size();
  ASSERT_NO_FATAL_FAILURE(pressItem());
  EXPECT_TRUE(item()->isChecked());
  EXPECT_TRUE(pictureIsWhite());
  EXPECT_EQ(logLines().size(), lines);
  EXPECT_TRUE(countLabel()->isHidden());
  QTest::mouseClick(button("bZeichnen"), Qt::LeftButton);
  EXPECT_SOON(shown() == picture("beide.png"));
  EXPECT_SOON(countLabel()->isVisible());
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The count over the corner and in the picture's description is the core's; the run is the
// driver's. "Löschen" takes the count away.
TEST_F(AllImagesTest, TheCountIsShownOverTheCornerOfThePicture) {
  const struct {
    SceneValues scene;
    const char* count;
  } cases[] = {
      {{"60", 5}, "5 Bilder, das Auge sieht 5"},
      {{"72", 5, {400, 150}, {330, 170}}, "5 Bilder, das Auge sieht 5"},
      {{"40", 5, {300, 100}, {380, 120}}, "9 Bilder, das Auge sieht 3"},
      {{"60", 3, {150, 250}}, "5 Bilder, das Auge sieht keins"},  // the eye behind a mirror
      {{"90", 1}, "2 Bilder, das Auge sieht 2"},
      {{"60", 0}, "0 Bilder, das Auge sieht keins"},
  };
  ASSERT_NO_FATAL_FAILURE(pressItem());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene.winkel + std::string(" Grad, ") + std::to_string(c.scene.anz));
    drawScene(c.scene);
    const QStringList run = driver(c.scene, true, "bild.png");
    EXPECT_EQ(lastRun(run), run);
    EXPECT_EQ(shown(), picture("bild.png"));
    EXPECT_SOON(countLabel()->isVisible());
    EXPECT_EQ(countLabel()->text(), QString::fromUtf8(c.count));
    EXPECT_TRUE(description().endsWith(" " + QString::fromUtf8(c.count) + "."))
        << description().toStdString();
    // Within the picture's top-left corner, and wide enough for its text.
    const QRect place = countLabel()->geometry();
    EXPECT_TRUE(window().picture()->rect().contains(place));
    EXPECT_LT(place.top(), 10);
    EXPECT_LT(place.left(), 10);
    EXPECT_LE(countLabel()->sizeHint().width(), place.width());
  }
  QTest::mouseClick(button("bLoeschen"), Qt::LeftButton);
  EXPECT_SOON(countLabel()->isHidden());
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Two first-chain paths miss their mirror: no message, and the second chain's paths still
// follow in the log and the picture.
TEST_F(AllImagesTest, APathTheEyeDoesNotSeeLeavesTheLaterPathsDrawn) {
  const SceneValues scene{"40", 5, {300, 100}, {380, 120}};
  ASSERT_NO_FATAL_FAILURE(pressItem());
  drawScene(scene);
  const QStringList run = driver(scene, true, "bild.png");
  const QStringList shownRun = lastRun(run);
  EXPECT_EQ(shownRun, run);
  EXPECT_EQ(shown(), picture("bild.png"));
  EXPECT_EQ(shownRun.count("Folge: 2"), 5);
  EXPECT_LT(shownRun.lastIndexOf("Folge: 1"), shownRun.indexOf("Folge: 2"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// While the eye is dragged the count follows each live picture; the release's run agrees.
TEST_F(AllImagesTest, TheCountFollowsADrag) {
  ASSERT_NO_FATAL_FAILURE(pressItem());
  drawScene({"60", 5});
  ASSERT_SOON(countLabel()->isVisible());
  const QString before = countLabel()->text();
  QWidget* bild = window().picture();
  const QPoint from(400, 150), to(250, 110);
  QTest::mousePress(bild, Qt::LeftButton, {}, from);
  for (int i = 1; i <= 4; ++i) {
    QTest::mouseEvent(QTest::MouseMove, bild, Qt::NoButton, {}, from + (to - from) * i / 4);
  }
  EXPECT_SOON(countLabel()->text() != before);
  const QString live = countLabel()->text();
  const int lines = logLines().size();
  QTest::mouseRelease(bild, Qt::LeftButton, {}, to);
  ASSERT_SOON(logLines().size() > lines);
  EXPECT_EQ(countLabel()->text(), live);
  EXPECT_TRUE(description().endsWith(" " + live + "."));
}

// A scene saved with the option opens with it; saved without it, the file leaves it out.
TEST_F(AllImagesTest, ASceneFileKeepsTheOption) {
  ASSERT_NO_FATAL_FAILURE(pressItem());
  drawScene({"72", 5, {400, 150}, {330, 170}});
  ASSERT_SOON(countLabel()->isVisible());
  const QString count = countLabel()->text();
  const QImage both = shown();
  fileAnswers.push_back({path("beide.spiegel"), {}});
  trigger("SzeneSpeichern1");
  EXPECT_TRUE(ParseSceneFile(read("beide.spiegel").toStdString()).controls.alleBilder);

  program = std::make_unique<Desktop>();
  program->Show();
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  EXPECT_FALSE(item()->isChecked());
  fileAnswers.push_back({path("beide.spiegel"), {}});
  trigger("SzeneOeffnen1");
  EXPECT_TRUE(item()->isChecked());
  EXPECT_SOON(shown() == both);
  EXPECT_SOON(countLabel()->isVisible());
  EXPECT_EQ(countLabel()->text(), count);

  ASSERT_NO_FATAL_FAILURE(pressItem());
  EXPECT_FALSE(item()->isChecked());
  fileAnswers.push_back({path("eine.spiegel"), {}});
  trigger("SzeneSpeichern1");
  EXPECT_FALSE(read("eine.spiegel").contains("alleBilder"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

}  // namespace
}  // namespace spiegel
