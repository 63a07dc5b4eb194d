// The exercise "Aufgabe" in the menu "Extras", as a learner uses it: markers by mouse and keys,
// the check, new tasks, the count of solved ones, and the way back to the scene as it was.
// The answers are the core's, asked for the same task here.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <optional>
#include <vector>

#include "exercise_bar.h"
#include "exercise_mode.h"
#include "exercise_session.h"
#include "gui_fixture.h"
#include "raster_canvas.h"
#include "soon.h"
#include "step_window.h"

namespace spiegel {
namespace {

constexpr std::uint32_t kSeed = 7;

class ExerciseTest : public GuiTest {
 protected:
  void SetUp() override {
    qputenv(kSeedVariable, QByteArray::number(kSeed));
    GuiTest::SetUp();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }
  void TearDown() override {
    GuiTest::TearDown();
    qunsetenv(kSeedVariable);
  }

  QWidget* bild() { return window().picture(); }
  ExerciseBar* bar() { return window().exerciseBar(); }
  QPushButton* barButton(const char* name) { return bar()->findChild<QPushButton*>(name); }
  QString label(const char* name) { return bar()->findChild<QLabel*>(name)->text(); }
  QString feedback() { return bar()->feedback()->text(); }
  ViewTransform view() { return window().exercise().view(); }
  QImage shown() { return window().shownPicture().convertToFormat(QImage::Format_RGB32); }
  QString description() {
    return QAccessible::queryAccessibleInterface(bild())->text(QAccessible::Description);
  }
  std::uint32_t seedShown() { return label("lAufgabenNr").mid(4).toUInt(); }

  // Alt+X opens "Extras", A the item "Aufgabe" (or "Aufgabe beenden").
  void pressItem() {
    QTest::keyClick(&window(), Qt::Key_X, Qt::AltModifier);
    ASSERT_SOON(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    ASSERT_SOON(!QApplication::activePopupWidget());
  }
  void start() {
    ASSERT_NO_FATAL_FAILURE(pressItem());
    ASSERT_SOON(bar()->isVisible());
  }
  // Alt+A reaches the kind, the arrow keys choose it.
  void chooseKind(int index) {
    QTest::keyClick(&window(), Qt::Key_A, Qt::AltModifier);
    auto* kind = bar()->findChild<QComboBox*>("cbAufgabenArt");
    ASSERT_SOON(kind->hasFocus());
    QTest::keyClick(kind, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(kind, Qt::Key_Down);
    ASSERT_SOON(kind->currentIndex() == index);
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
  }

  // The session's picture as the core draws it, at the picture's size.
  QImage drawn(const ExerciseSession& session) {
    QImage image(shown().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      RasterCanvas canvas(image);
      session.Draw(canvas, view());
    }
    return image;
  }
  bool hasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) return true;
      }
    }
    return false;
  }
  QPoint pixelOf(Point p) {
    const ViewTransform v = view();
    return {v.ToScreenX(p.x), v.ToScreenY(p.y)};
  }
};

// Three markers by mouse, one dragged and one taken away by a right click, one more by Enter
// moved with the arrows and chosen with Shift+Tab; nothing of the answer shows before the
// check, and the check is the core's for the same markers.
TEST_F(ExerciseTest, MarkersByMouseAndKeysAreCheckedAsTheCoreChecksThem) {
  draw();
  const QStringList logBefore = logLines();
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_FALSE(program->logWindow().isVisible());
  EXPECT_FALSE(window().stepWindow().isVisible());
  const Task task = MakeTask(TaskKind::OneImage, kSeed);
  EXPECT_EQ(seedShown(), kSeed);
  EXPECT_EQ(label("lFrage"), QString::fromStdString(task.question));
  EXPECT_EQ(description(), QString::fromStdString(task.question));
  EXPECT_FALSE(bild()->findChild<QLabel*>("bildZahl")->isVisible());

  // The same steps on a session of the test's own.
  ExerciseSession expected;
  expected.Start(TaskKind::OneImage, kSeed);
  const QPoint centre(bild()->width() / 2, bild()->height() / 2);
  const QPoint a = centre + QPoint(-120, -60), b = centre + QPoint(90, -70),
               c = centre + QPoint(60, 80), b2 = b + QPoint(-30, 25);
  for (QPoint p : {a, b, c}) {
    QTest::mouseClick(bild(), Qt::LeftButton, {}, p);
    expected.Press(view(), p.x(), p.y());
  }
  QTest::mousePress(bild(), Qt::LeftButton, {}, b + QPoint(3, -2));  // near enough to take it
  QTest::mouseMove(bild(), b + QPoint(-15, 10));
  QTest::mouseMove(bild(), b2);
  QTest::mouseRelease(bild(), Qt::LeftButton, {}, b2);
  expected.MoveTo(1, view(), b2.x(), b2.y());
  QTest::mouseClick(bild(), Qt::RightButton, {}, c);
  expected.Remove(2);
  EXPECT_SOON(shown() == drawn(expected));  // the removal leaves nothing chosen

  ASSERT_SOON(QApplication::focusWidget() == bild());
  key(Qt::Key_Return);  // a marker at the centre, chosen
  expected.Press(view(), centre.x(), centre.y());
  for (int i = 0; i < 3; ++i) key(Qt::Key_Right);
  key(Qt::Key_Down, Qt::ShiftModifier);
  expected.MoveBy(2, view(), 3, 10);
  key(Qt::Key_Backtab, Qt::ShiftModifier);  // the marker before it
  key(Qt::Key_Left);
  expected.MoveBy(1, view(), -1, 0);
  key(Qt::Key_Tab);
  key(Qt::Key_Tab);  // past the last: nothing chosen, the focus leaves the picture
  ASSERT_SOON(QApplication::focusWidget() != bild());

  // Before the check: the learner's crosses only, no construction, no word of the answer.
  EXPECT_SOON(shown() == drawn(expected));
  EXPECT_FALSE(hasColour(shown(), qRgb(0, 150, 0)));
  EXPECT_EQ(logLines(), logBefore);
  EXPECT_EQ(description(), QString::fromStdString(task.question));
  EXPECT_TRUE(feedback().isEmpty());

  QTest::mouseClick(barButton("bPruefen"), Qt::LeftButton);
  const TaskCheck& check = expected.Check(std::nullopt, view());
  const TaskCheck core = CheckAnswer(task, expected.markers(), std::nullopt, view().scale);
  ASSERT_EQ(check.markers.size(), 3u);
  EXPECT_EQ(core.summary, check.summary);
  EXPECT_SOON(!feedback().isEmpty());
  EXPECT_TRUE(feedback().startsWith(QString::fromStdString(core.summary)))
      << feedback().toStdString();
  for (std::size_t i = 0; i < core.markers.size(); ++i) {
    EXPECT_EQ(core.markers[i].right, check.markers[i].right);
    if (!core.markers[i].hint.empty()) {
      EXPECT_TRUE(feedback().contains(QString::fromStdString(core.markers[i].hint))) << i;
    }
  }
  EXPECT_SOON(shown() == drawn(expected));  // green and red crosses, the construction
  EXPECT_FALSE(barButton("bPruefen")->isEnabled());
  EXPECT_EQ(logLines(), logBefore);

  // A checked task takes no more markers.
  const QImage checked = shown();
  QTest::mouseClick(bild(), Qt::LeftButton, {}, centre + QPoint(-40, 100));
  key(Qt::Key_Return);
  EXPECT_EQ(shown(), checked);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ExerciseTest, ANewTaskHasAnotherNumberAndNoMarkers) {
  ASSERT_NO_FATAL_FAILURE(start());
  ExerciseSession first;
  first.Start(TaskKind::OneImage, kSeed);
  const QImage empty = drawn(first);
  for (Qt::Key removal : {Qt::Key_Delete, Qt::Key_Backspace}) {  // the marker just placed
    QTest::mouseClick(bild(), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_SOON(shown() != empty);
    key(removal);
    EXPECT_SOON(shown() == empty);
  }
  QTest::mouseClick(bild(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseClick(barButton("bPruefen"), Qt::LeftButton);
  ASSERT_SOON(!feedback().isEmpty());
  QTest::mouseClick(barButton("bNeueAufgabe"), Qt::LeftButton);
  ASSERT_SOON(seedShown() != kSeed);
  ExerciseSession fresh;
  fresh.Start(TaskKind::OneImage, seedShown());
  EXPECT_EQ(label("lFrage"), QString::fromStdString(fresh.task().question));
  EXPECT_SOON(shown() == drawn(fresh));
  EXPECT_TRUE(feedback().isEmpty());
  EXPECT_TRUE(barButton("bPruefen")->isEnabled());
  EXPECT_EQ(label("lGeloest"), "Gelöst: 0");
}

// "Marke entfernen" takes the chosen marker away by a click, as Delete does; it is offered only
// while a marker is chosen and the task is not yet checked.
TEST_F(ExerciseTest, MarkeEntfernenRemovesTheChosenMarker) {
  ASSERT_NO_FATAL_FAILURE(start());
  QPushButton* removal = barButton("bMarkeEntfernen");
  ASSERT_TRUE(removal);
  const auto markers = [&] { return window().exercise().session().markers().size(); };
  EXPECT_FALSE(removal->isEnabled());
  const QPoint kept(100, 100), chosen(220, 160);
  QTest::mouseClick(bild(), Qt::LeftButton, {}, kept);
  QTest::mouseClick(bild(), Qt::LeftButton, {}, chosen);
  ASSERT_SOON(markers() == 2u);
  ASSERT_SOON(removal->isEnabled());

  QTest::mouseClick(removal, Qt::LeftButton);
  ASSERT_SOON(markers() == 1u);
  ExerciseSession expected;
  expected.Start(TaskKind::OneImage, kSeed);
  expected.Press(view(), kept.x(), kept.y());
  EXPECT_SOON(shown() == drawn(expected));  // the other marker stays, none is chosen
  EXPECT_FALSE(removal->isEnabled());

  QTest::mouseClick(bild(), Qt::LeftButton, {}, kept);  // chosen again
  ASSERT_SOON(removal->isEnabled());
  QTest::mouseClick(barButton("bPruefen"), Qt::LeftButton);
  ASSERT_SOON(!feedback().isEmpty());
  EXPECT_FALSE(removal->isEnabled()) << "a checked task keeps its markers";
  QTest::mouseClick(removal, Qt::LeftButton);
  EXPECT_EQ(markers(), 1u);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Markers right on every image (and the right number, when asked) solve the task; the count
// grows with each kind solved in turn.
TEST_F(ExerciseTest, ATaskSolvedIsCounted) {
  const struct {
    int index;
    TaskKind kind;
  } kinds[] = {{0, TaskKind::OneImage}, {1, TaskKind::AllImages}, {2, TaskKind::Count}};
  ASSERT_NO_FATAL_FAILURE(start());
  int solved = 0;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.index);
    ASSERT_NO_FATAL_FAILURE(chooseKind(k.index));
    EXPECT_EQ(seedShown(), kSeed);  // another kind keeps the number
    const Task task = MakeTask(k.kind, kSeed);
    ASSERT_FALSE(task.images.empty());
    EXPECT_EQ(label("lFrage"), QString::fromStdString(task.question));
    for (const TaskImage& image : task.images) {
      const QPoint at = pixelOf(image.at);
      ASSERT_TRUE(bild()->rect().contains(at)) << "an image outside the picture";
      QTest::mouseClick(bild(), Qt::LeftButton, {}, at);
    }
    if (k.kind == TaskKind::Count) {
      QTest::keyClick(&window(), Qt::Key_N, Qt::AltModifier);
      auto* count = bar()->findChild<QSpinBox*>("eAnzahlBilder");
      ASSERT_SOON(count->hasFocus());
      QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(count, QString::number(task.images.size()));
      ASSERT_SOON(count->value() == static_cast<int>(task.images.size()));
    }
    QTest::mouseClick(barButton("bPruefen"), Qt::LeftButton);
    ++solved;
    EXPECT_SOON(label("lGeloest") == QString("Gelöst: %1").arg(solved));
    EXPECT_TRUE(
        feedback().startsWith(QString("%1 von %1 ").arg(static_cast<int>(task.images.size()))))
        << feedback().toStdString();
  }
  // A wrong number leaves the count as it is, though every marker is right.
  QTest::mouseClick(barButton("bNeueAufgabe"), Qt::LeftButton);
  ASSERT_SOON(seedShown() != kSeed);
  const Task task = MakeTask(TaskKind::Count, seedShown());
  for (const TaskImage& image : task.images) {
    QTest::mouseClick(bild(), Qt::LeftButton, {}, pixelOf(image.at));
  }
  QTest::mouseClick(barButton("bPruefen"), Qt::LeftButton);  // the number left at 0
  ASSERT_SOON(!feedback().isEmpty());
  EXPECT_EQ(label("lGeloest"), QString("Gelöst: %1").arg(solved));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Ended by its button, by Escape or by the menu, the exercise leaves the scene, the controls,
// the picture, its count and description, the log and its window as they were.
TEST_F(ExerciseTest, EndingGivesBackTheSceneAsItWas) {
  enum class Way { Button, Escape, Menu };
  const struct {
    const char* name;
    Way way;
  } ways[] = {{"Knopf", Way::Button}, {"Escape", Way::Escape}, {"Menü", Way::Menu}};
  window().angleField()->setText("60");
  window().countUpDown()->setValue(4);
  trigger("AlleBilder1");
  draw();
  trigger("Log1");
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  auto* corner = bild()->findChild<QLabel*>("bildZahl");
  ASSERT_SOON(corner->isVisible());
  const QImage picture = shown();
  const QString count = corner->text(), said = description();
  const QSize size = bild()->size();
  const QStringList lines = logLines();
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_FALSE(corner->isVisible());
    EXPECT_FALSE(description().contains("Bilder"));
    EXPECT_FALSE(button("bZeichnen")->isEnabled());
    EXPECT_FALSE(window().angleField()->isVisible());  // the program's angle, not the task's
    QTest::mouseClick(bild(), Qt::LeftButton, {}, QPoint(80, 90));
    key(Qt::Key_Up);                                             // moves the marker, not the view
    QTest::keyClick(&window(), Qt::Key_0, Qt::ControlModifier);  // "Figur einpassen" is off
    ASSERT_SOON(shown() != picture);
    switch (w.way) {
      case Way::Button:
        QTest::mouseClick(barButton("bAufgabeBeenden"), Qt::LeftButton);
        break;
      case Way::Escape:
        QTest::keyClick(&window(), Qt::Key_Escape);
        break;
      case Way::Menu:
        ASSERT_NO_FATAL_FAILURE(pressItem());
        break;
    }
    ASSERT_SOON(!bar()->isVisible());
    EXPECT_SOON(bild()->size() == size);
    EXPECT_SOON(shown() == picture);
    EXPECT_EQ(corner->text(), count);
    EXPECT_SOON(corner->isVisible());
    EXPECT_EQ(description(), said);
    EXPECT_EQ(window().angleField()->text(), "60");
    EXPECT_EQ(window().reflectionCount(), 4);
    EXPECT_TRUE(window().findChild<QAction*>("AlleBilder1")->isChecked());
    EXPECT_TRUE(button("bZeichnen")->isEnabled());
    EXPECT_TRUE(window().angleField()->isVisible());
    EXPECT_EQ(logLines(), lines);
    EXPECT_SOON(program->logWindow().isVisible());
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }
  // The program draws as before: the next run the same picture.
  draw();
  EXPECT_SOON(shown() == picture);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

}  // namespace
}  // namespace spiegel
