// A scene as a link on the desktop: copied from the menu, opened from the clipboard and from
// the command line, with the scene file's checks.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "gui_fixture.h"
#include "scene_io.h"
#include "scene_link.h"
#include "soon.h"

namespace spiegel {
namespace {

class LinkTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Qt matches Alt+letter only in the active window, and activation arrives as an event: without
    // the wait Alt+D could come too early and open no menu.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }
  QLineEdit& angle() { return *window().findChild<QLineEdit*>("eWinkel"); }
  // "Datei" by Alt+D, then the item's underlined letter.
  void fileMenu(Qt::Key key) {
    QTest::keyClick(&window(), Qt::Key_D, Qt::AltModifier);
    // The menu opens as a popup of its own, and the item's key must go to that popup, not to the
    // window.
    ASSERT_SOON(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), key);
  }
  void typeAngle(const QString& text) {
    angle().selectAll();
    QTest::keyClicks(&angle(), text);
  }
};

TEST_F(LinkTest, ACopiedLinkOpensTheSameScene) {
  typeAngle("45");
  draw();
  // The picture and log of the 45 degree run are the measure for both ways of opening the link.
  const QImage picture = window().picture()->surface();
  const QStringList lines = logLines();
  fileMenu(Qt::Key_N);  // "Link kopieren"
  ASSERT_SOON(QApplication::clipboard()->text().startsWith("index.html#szene=1."));
  const QString link = QApplication::clipboard()->text();
  EXPECT_TRUE(messages.isEmpty()) << "a short link needs no notice";

  // A different angle is drawn first, and the picture is asserted to differ; otherwise the checks
  // after opening would hold even if the link did nothing.
  typeAngle("30");
  draw();
  ASSERT_NE(window().picture()->surface(), picture);
  fileMenu(Qt::Key_E);  // "Link öffnen…"
  EXPECT_SOON(angle().text() == "45");
  EXPECT_SOON(window().picture()->surface() == picture);
  EXPECT_EQ(logLines().mid(logLines().size() - lines.size()), lines) << "the run's lines again";

  // The command line, as `spiegelung 'https://…#szene=…'` hands it over.
  typeAngle("30");
  draw();
  OpenSceneAtStart(window(), {"spiegelung", "https://schule.example/spiegel/" + link});
  EXPECT_SOON(angle().text() == "45");
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(LinkTest, ADamagedLinkOrOtherTextChangesNothing) {
  const QString good = QString::fromStdString(SceneLinkAddress("index.html", SceneFile{}));
  // Cutting 30 characters off the end leaves the start with its version 1 intact, so the fault
  // only shows in the content. The second text goes on from the dot in "=1.", two characters after
  // the match, so that just the version digit changes.
  const struct {
    QString clipboard;
    QString message;
  } cases[] = {
      {good.left(good.size() - 30),
       "Der Link wurde nicht geöffnet: Die Datei ist kein gültiges JSON"},
      {"index.html#szene=2" + good.mid(good.indexOf("=1.") + 2),
       "Der Link wurde nicht geöffnet: Die Szene hat die Version 2; dieses Programm liest nur die "
       "Version 1."},
      {"Hausaufgabe: Seite 12", "In der Zwischenablage steht kein Link zu einer Szene."},
  };
  typeAngle("50");
  draw();
  const QImage picture = window().picture()->surface();
  for (const auto& c : cases) {
    // Emptied for each case, so that the wait below ends on this case's message and not on the
    // previous one's.
    messages.clear();
    QApplication::clipboard()->setText(c.clipboard);
    fileMenu(Qt::Key_E);
    ASSERT_SOON(!messages.isEmpty());
    EXPECT_TRUE(messages.first().startsWith(c.message)) << messages.first().toStdString();
    EXPECT_EQ(angle().text(), "50");
    EXPECT_EQ(window().picture()->surface(), picture);
  }
}

}  // namespace
}  // namespace spiegel
