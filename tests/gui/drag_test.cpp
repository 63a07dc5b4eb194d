// The figure under the mouse, the wheel and the keys, as a user drives them.
#include <QAccessible>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "../support/run_process.h"
#include "driver_lines.h"
#include "gui_fixture.h"
#include "scene_options.h"

namespace spiegel {
namespace {

class DragTest : public GuiTest {
 protected:
  QWidget* bild() { return window().picture(); }
  QImage picture() { return window().picture()->surface().copy(); }

  // Press, a few moves, release: the way a hand drags. `during` runs after every move.
  void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
            Qt::KeyboardModifiers keys = {}, const std::function<void()>& during = {}) {
    QTest::mousePress(bild(), button, keys, from);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
      const QPoint at = from + (to - from) * i / steps;
      QTest::mouseEvent(QTest::MouseMove, bild(), Qt::NoButton, keys, at);
      if (during) during();
    }
    QTest::mouseRelease(bild(), button, keys, to);
  }
  void hover(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, bild()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bild(), &move);
  }
  void wheel(int notches, QPoint at = {250, 300}) {
    QWheelEvent event(at, bild()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bild(), &event);
  }
  QString field(const char* name) { return program->optionsDialog().field(name)->text(); }
  Qt::CursorShape cursor() { return bild()->cursor().shape(); }
};

TEST_F(DragTest, EachHandleFollowsThePointerAndLogsOneRun) {
  const struct {
    const char* what;
    int zoomIns;
    QPoint from, to;  // grabbed a little off the handle's centre
    const char *fieldX, *fieldY, *textX, *textY;
    std::vector<std::string> driverArgs;
  } cases[] = {
      {"eye",
       0,
       {402, 151},
       {452, 101},
       "eAugeX",
       "eAugeY",
       "450",
       "100",
       {"--auge", "450", "100"}},
      {"point",
       0,
       {300, 178},
       {280, 168},
       "ePunktX",
       "ePunktY",
       "280",
       "170",
       {"--punkt", "280", "170"}},
      {"vertex",
       0,
       {200, 200},
       {180, 230},
       "eScheitelX",
       "eScheitelY",
       "180",
       "230",
       {"--scheitel", "180", "230"}},
      // Zoomed 1.2: the eye sits at (429, 141) and 60 pixels are 50 world units.
      {"eye zoomed",
       1,
       {429, 141},
       {489, 141},
       "eAugeX",
       "eAugeY",
       "450",
       "150",
       {"--auge", "450", "150"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program = std::make_unique<Desktop>();
    program->Show();
    for (int i = 0; i < c.zoomIns; ++i) button("bZoomIn")->click();
    draw();
    log().Clear();
    drag(c.from, c.to, Qt::LeftButton, {}, [&] { EXPECT_TRUE(logLines().isEmpty()); });
    EXPECT_EQ(field(c.fieldX), c.textX);
    EXPECT_EQ(field(c.fieldY), c.textY);
    EXPECT_EQ(logLines(), Driver(c.driverArgs));  // exactly one run, for the released scene
    EXPECT_EQ(window().angleField()->text(), "30");
    EXPECT_TRUE(messages.isEmpty());
  }
  // The last vertex drag moved both mirrors with it.
  program = std::make_unique<Desktop>();
  program->Show();
  draw();
  drag({200, 200}, {180, 230});
  EXPECT_EQ(program->scene().A, (Point{480, 230}));
  EXPECT_EQ(pixel(300, 232), kSilver);  // the first mirror's body, 30 rows lower
  EXPECT_EQ(pixel(300, 202), kWhite);
}

TEST_F(DragTest, MirrorEndSetsTheAngleInDegreesOrTenths) {
  const struct {
    QPoint to;
    Qt::KeyboardModifiers keys;
    const char* text;
  } cases[] = {
      {{200, 60}, {}, "90"},  // straight above the vertex
      {{300, 150}, {}, "27"},
      {{300, 150}, Qt::ShiftModifier, "26.6"},
      {{100, 199}, {}, "179"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    program = std::make_unique<Desktop>();
    program->Show();
    draw();
    log().Clear();
    drag({460, 50}, c.to, Qt::LeftButton, c.keys);
    EXPECT_EQ(window().angleField()->text(), c.text);
    EXPECT_EQ(logLines(), Driver({"--winkel", c.text}));
    EXPECT_TRUE(messages.isEmpty());
  }
}

TEST_F(DragTest, TheDialogAndALaterDrawAgreeWithTheDraggedPicture) {
  draw();
  log().Clear();
  drag({400, 150}, {420, 170});
  const QImage dragged = picture();
  const QStringList run = logLines();
  answerOptions = [](OptionsDialog& dialog) {
    EXPECT_EQ(dialog.field("eAugeX")->text(), "420");
    dialog.okButton()->click();
  };
  trigger("Optionen2");
  draw();
  EXPECT_EQ(picture(), dragged);
  EXPECT_EQ(logLines().mid(run.size()), run);
}

TEST_F(DragTest, LivePictureIsTheReleasedRunsPicture) {
  // The live run reads the same inputs as "Zeichnen": count, path choice, check boxes, view.
  window().countField()->selectAll();
  QTest::keyClicks(window().countField(), "3");  // typed, as a user sets the count
  ASSERT_EQ(window().reflectionCount(), 3);
  window().pathItem(1)->click();
  window().auxiliaryLinesBox()->click();
  button("bZoomIn")->click();
  const QPoint eye(window().view().ToScreenX(400), window().view().ToScreenY(150));
  QTest::mousePress(bild(), Qt::LeftButton, {}, eye);
  QTest::mouseEvent(QTest::MouseMove, bild(), Qt::NoButton, {}, eye + QPoint(-30, 24));
  const QImage live = picture();
  QTest::mouseRelease(bild(), Qt::LeftButton, {}, eye + QPoint(-30, 24));
  EXPECT_EQ(field("eAugeX"), "375");
  EXPECT_EQ(field("eAugeY"), "170");
  EXPECT_EQ(picture(), live);
}

TEST_F(DragTest, GermanSettingsShowTheValuesWithTheComma) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  program = std::make_unique<Desktop>();
  program->Show();
  draw();
  log().Clear();
  drag({460, 50}, {300, 150}, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(window().angleField()->text(), "26,6");
  EXPECT_EQ(logLines(), Driver({"--dezimal", ",", "--winkel", "26,6"}));
  QLocale::setDefault(QLocale::c());
}

TEST_F(DragTest, AFailingRunShowsOneBoxAfterTheReleaseAndKeepsThePictureMeanwhile) {
  const struct {
    const char* what;
    std::function<void()> spoil;
    const char* message;
    int linesAfter;  // what the released run logs before it stops
  } cases[] = {
      {"mirror length 0",
       [this] {
         answerOptions = [](OptionsDialog& dialog) {
           dialog.field("eLaenge")->setText("0");
           dialog.okButton()->click();
         };
         trigger("Optionen2");
         draw();
       },
       "Ungültige Gleitkommaoperation", 4},
      {"unreadable angle", [this] { window().angleField()->setText("x"); },
       "Eine Gleitkommazahl eingeben!", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program = std::make_unique<Desktop>();
    program->Show();
    draw();
    c.spoil();
    messages.clear();
    log().Clear();
    const QImage before = picture();
    drag({400, 150}, {450, 120}, Qt::LeftButton, {}, [&] {
      EXPECT_TRUE(messages.isEmpty());
      EXPECT_EQ(picture(), before);
    });
    EXPECT_EQ(messages, QStringList{c.message});
    EXPECT_EQ(logLines().size(), c.linesAfter);
    EXPECT_EQ(field("eAugeX"), "450");  // the value itself was taken
    messages.clear();
  }
}

TEST_F(DragTest, PanByDragMatchesTheButtons) {
  const struct {
    const char* what;
    int zoomIns;
    Qt::MouseButton mouse;
    QPoint from, to;
    std::vector<const char*> buttons;  // from the same start, the clicks that give the same view
    int panel;
    const char* text;
  } cases[] = {
      {"left on empty picture", 0, Qt::LeftButton, {100, 300}, {150, 300}, {"bRight"}, 0, "x0: 50"},
      {"middle on the eye", 0, Qt::MiddleButton, {400, 150}, {400, 100}, {"bUp"}, 1, "y0: -50"},
      {"zoomed 2.07: 104 pixels are 50 units",
       4,
       Qt::LeftButton,
       {100, 300},
       {-4, 300},
       {"bLeft"},
       0,
       "x0: -50"},
      {"twice the step",
       0,
       Qt::LeftButton,
       {100, 380},
       {200, 380},
       {"bRight", "bRight"},
       0,
       "x0: 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program = std::make_unique<Desktop>();
    program->Show();
    for (int i = 0; i < c.zoomIns; ++i) button("bZoomIn")->click();
    draw();
    log().Clear();
    drag(c.from, c.to, c.mouse, {}, [&] { EXPECT_TRUE(logLines().isEmpty()); });
    EXPECT_EQ(window().panelText(c.panel), c.text);
    EXPECT_EQ(logLines().size(), 15);  // one run for the whole drag
    EXPECT_EQ(field("eAugeX"), "400");
    const QImage dragged = picture();

    program = std::make_unique<Desktop>();
    program->Show();
    for (int i = 0; i < c.zoomIns; ++i) button("bZoomIn")->click();
    for (const char* b : c.buttons) button(b)->click();
    EXPECT_EQ(window().panelText(c.panel), c.text);
    EXPECT_EQ(picture(), dragged);
  }
}

// Each notch is a zoom button's step, about the pointer: the eye under it stays under it.
TEST_F(DragTest, WheelZoomsAboutThePointer) {
  draw();
  log().Clear();
  const QPoint eye(400, 150);
  const auto eyeOnScreen = [&] {
    const ViewTransform view = window().view();
    const Point at = window().run().scene.Auge;
    return QPoint(view.ToScreenX(at.x), view.ToScreenY(at.y));
  };
  ASSERT_EQ(eyeOnScreen(), eye);
  const struct {
    int notches;
    const char* scale;
  } turns[] = {{1, "scale: 1.20"}, {2, "scale: 1.73"}, {-4, "scale: 0.83"}, {1, "scale: 1.00"}};
  int runs = 0;
  for (const auto& t : turns) {
    wheel(t.notches, eye);
    runs += std::abs(t.notches);
    EXPECT_EQ(window().panelText(2), t.scale);
    EXPECT_LE((eyeOnScreen() - eye).manhattanLength(), 2) << t.scale;  // within a pixel each way
    EXPECT_EQ(logLines().size(), 15 * runs);  // a run per notch, as per click
    if (runs == 1) {
      EXPECT_NE(window().panelText(0), "x0: 0");  // the pan follows
    }
  }
  // Back at scale 1 about the same place: the view it started from.
  EXPECT_EQ(window().panelText(0), "x0: 0");
  EXPECT_EQ(window().panelText(1), "y0: 0");
}

TEST_F(DragTest, ArrowAndZoomKeysWorkWhileThePictureHasTheFocus) {
  // Tab never reaches the picture; a click does, and the picture shows it.
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), bild());
  }
  const QImage unfocused = bild()->grab().toImage();
  QTest::mouseClick(bild(), Qt::LeftButton, {}, {100, 300});
  EXPECT_EQ(QApplication::focusWidget(), bild());
  EXPECT_NE(bild()->grab().toImage(), unfocused);
  EXPECT_TRUE(logLines().isEmpty());  // a click is no drag

  const struct {
    Qt::Key key;
    int panel;
    const char* text;
  } keys[] = {{Qt::Key_Right, 0, "x0: 50"},     {Qt::Key_Down, 1, "y0: 50"},
              {Qt::Key_Left, 0, "x0: 0"},       {Qt::Key_Up, 1, "y0: 0"},
              {Qt::Key_Plus, 2, "scale: 1.20"}, {Qt::Key_Minus, 2, "scale: 1.00"}};
  int runs = 0;
  for (const auto& k : keys) {
    QTest::keyClick(bild(), k.key);
    EXPECT_EQ(window().panelText(k.panel), k.text) << k.text;
    EXPECT_EQ(logLines().size(), 15 * ++runs) << k.text;
  }
}

// Whether the mirrors, the eye, the point and the drawn virtual points are all inside the
// picture, and the figure spans most of its width or height.
::testing::AssertionResult FigureFillsThePicture(MainWindow& window, const QImage& shown) {
  const ViewTransform view = window.view();
  const Scene& scene = window.run().scene;
  std::vector<Point> points = {scene.Scheitel, scene.A, SecondMirrorEnd(scene), scene.Auge,
                               scene.Punkt};
  for (int k = 1; k <= window.countUpDown()->value(); ++k) points.push_back(scene.PPunkt[k]);
  for (const Point p : points) {
    const int x = view.ToScreenX(p.x), y = view.ToScreenY(p.y);
    if (x < 0 || y < 0 || x >= view.width || y >= view.height) {
      return ::testing::AssertionFailure() << "(" << p.x << ";" << p.y << ") at " << x << "," << y;
    }
  }
  int left = shown.width(), right = 0, top = shown.height(), bottom = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == qRgb(255, 255, 255)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right - left < shown.width() * 8 / 10 && bottom - top < shown.height() * 8 / 10) {
    return ::testing::AssertionFailure()
           << "the figure spans " << left << ".." << right << " × " << top << ".." << bottom;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(DragTest, FitFigureBringsBackAFigureDraggedOrZoomedAway) {
  window().countUpDown()->setValue(3);
  draw();
  drag({200, 200}, {505, 385});  // the vertex into the corner: the mirrors leave the picture
  ASSERT_FALSE(FigureFillsThePicture(window(), picture()));
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(FigureFillsThePicture(window(), picture()));
  EXPECT_EQ(window().panelText(2).left(7), "scale: ");
  EXPECT_NE(window().panelText(2), "scale: 1.00");

  QTest::mouseClick(bild(), Qt::LeftButton, {}, {5, 5});  // the picture takes the keys
  for (int i = 0; i < 30; ++i) QTest::keyClick(bild(), Qt::Key_Plus);
  ASSERT_FALSE(FigureFillsThePicture(window(), picture()));
  QTest::mouseClick(button("bEinpassen"), Qt::LeftButton);
  EXPECT_TRUE(FigureFillsThePicture(window(), picture()));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(DragTest, ALostReleaseEndsTheDragAtTheNextPlainMove) {
  // A release that went to another window (a popup took the mouse) must not leave the
  // picture dragging.
  draw();
  log().Clear();
  QTest::mousePress(bild(), Qt::LeftButton, {}, {400, 150});
  QTest::mouseEvent(QTest::MouseMove, bild(), Qt::NoButton, {}, {420, 150});
  QTest::mouseRelease(window().angleField(), Qt::LeftButton);  // elsewhere
  hover({440, 150});
  EXPECT_EQ(field("eAugeX"), "420");  // not followed any further
  EXPECT_EQ(logLines().size(), 15);   // and the drag's one run was made
  EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

TEST_F(DragTest, CursorShowsWhatCanBeGrabbed) {
  hover({400, 150});
  EXPECT_EQ(cursor(), Qt::ArrowCursor);  // nothing drawn yet: nothing to grab
  drag({400, 150}, {400, 100});          // so the left button pans
  EXPECT_EQ(window().panelText(1), "y0: -50");
  EXPECT_EQ(field("eAugeY"), "150");

  button("bDown")->click();
  const int lines = logLines().size();
  hover({400, 150});
  EXPECT_EQ(cursor(), Qt::OpenHandCursor);
  QTest::mousePress(bild(), Qt::LeftButton, {}, {400, 150});
  EXPECT_EQ(cursor(), Qt::ClosedHandCursor);
  QTest::mouseRelease(bild(), Qt::LeftButton, {}, {400, 150});
  EXPECT_EQ(cursor(), Qt::OpenHandCursor);
  EXPECT_EQ(logLines().size(), lines);  // grabbed and let go: nothing changed, no run
  hover({250, 300});
  EXPECT_EQ(cursor(), Qt::ArrowCursor);
  button("bLoeschen")->click();  // a cleared picture has no handles
  hover({400, 150});
  EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

// A screen reader hears the picture described after every run, as the web page says it.
TEST_F(DragTest, ThePictureDescribesTheSceneAfterEveryRun) {
  const auto description = [this] {
    return QAccessible::queryAccessibleInterface(bild())->text(QAccessible::Description);
  };
  const QString start =
      "Zwei Spiegel im Winkel von 30 Grad, Auge bei (400; 150), Punkt bei (300; 180); "
      "1 Spiegelung: 1 virtueller Punkt, 1 Strahlengang.";
  QTest::mouseClick(button("bZeichnen"), Qt::LeftButton);
  EXPECT_EQ(description(), start);

  drag({400, 150}, {360, 170});
  EXPECT_EQ(description(),
            "Zwei Spiegel im Winkel von 30 Grad, Auge bei (360; 170), Punkt bei (300; 180); "
            "1 Spiegelung: 1 virtueller Punkt, 1 Strahlengang.");

  // A refused run leaves the picture, and so its description, as it was.
  window().angleField()->selectAll();
  QTest::keyClicks(window().angleField(), "abc");
  QTest::mouseClick(button("bZeichnen"), Qt::LeftButton);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(description().contains("Auge bei (360; 170)"));

  QTest::mouseClick(button("bLoeschen"), Qt::LeftButton);
  EXPECT_EQ(description(), "Leeres Bild, keine Konstruktion.");
}

}  // namespace
}  // namespace spiegel
