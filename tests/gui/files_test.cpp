// Picture export, scene files and the log file, through the menus as the user meets them.
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <variant>

#include "../support/run_process.h"
#include "../support/small_disk.h"
#include "gui_fixture.h"
#include "scene_file.h"
#include "scene_io.h"
#include "step_window.h"

namespace spiegel {
namespace {

// While alive, the process is held to file permissions even when it runs as root (whose
// override would otherwise write into any read-only folder).
class FilePermissionsApply {
 public:
  // Clears one bit in the effective set and leaves the permitted set alone, which is what lets the
  // destructor raise the capability again. CAP_DAC_OVERRIDE is number 1, so its bit is in the
  // first of the two 32-bit words; lowered[1] goes back unchanged.
  FilePermissionsApply() {
    capget(&header_, saved_);
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    capset(&header_, lowered);
  }
  // Puts back the sets read at construction, so the scope of the object is the scope of the
  // restriction.
  ~FilePermissionsApply() { capset(&header_, saved_); }

 private:
  // Goes to the kernel by system call number, so the test needs no libcap for these two calls.
  static int capget(__user_cap_header_struct* h, __user_cap_data_struct* d) {
    return static_cast<int>(syscall(SYS_capget, h, d));
  }
  static int capset(__user_cap_header_struct* h, __user_cap_data_struct* d) {
    return static_cast<int>(syscall(SYS_capset, h, d));
  }
  // Version 3 of the interface passes 64 capability bits as two 32-bit halves, hence the arrays of
  // two below. The 0 is the pid and means the calling thread, so the code under test has to write
  // from the thread that made this object.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

// Fixture for tests that go through the file dialog: a temporary folder per test, a queue of
// prepared dialog answers, and a snapshot of the program's visible state to compare before and
// after a command.
class FileTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test works with a folder
    // that could not be made.
    ASSERT_TRUE(dir.isValid());
  }

  // A name in the test's folder; an absolute path as it is.
  QString path(const QString& name) { return QDir(dir.path()).filePath(name); }

  // Saves or opens through a menu item, answering the file dialog with `file`.
  void viaMenu(const char* action, const QString& file, const QString& filter = {}) {
    // The answer has to be queued before the command runs, because the dialog is answered while
    // trigger() is still at work. An empty `file` stands for a cancelled dialog.
    fileAnswers.push_back({file, filter});
    trigger(action);
    // An answer left in the queue means the command opened no file dialog; it would otherwise be
    // taken by the next command and shift the answers after it.
    EXPECT_TRUE(fileAnswers.empty()) << action << " asked no file";
  }

  // A scene away from the defaults, set up with the controls: options, angle, count, a zoom
  // step, a pan step and a changed colour; drawn.
  void buildScene() {
    // Only prepares the answer; the fields are filled when trigger() below brings up the dialog,
    // so this assignment must come first.
    answerOptions = [](OptionsDialog& dialog) {
      dialog.field("eLaenge")->setText("280");
      dialog.field("ePunktY")->setText("190");
      dialog.okButton()->click();
    };
    trigger("Optionen2");
    // Selecting the old text makes the typed 40 replace it instead of being added to it.
    window().angleField()->selectAll();
    QTest::keyClicks(window().angleField(), "40");
    QTest::keyClick(window().countField(), Qt::Key_Up);
    QTest::keyClick(window().countField(), Qt::Key_Up);
    answerColors = [](QColorDialog&) {
      // Changes slot 1 of the custom colours and accepts, without picking a colour. The SVG test
      // looks for this value again: 200, 30, 60 is c81e3c in hexadecimal.
      QColorDialog::setCustomColor(1, QColor(200, 30, 60));
      return QDialog::Accepted;
    };
    trigger("Farbwahl1");
    button("bZoomIn")->click();
    button("bLeft")->click();
    // Drawn last, so the picture and the log include the changes made above.
    draw();
  }

  // QImage counts pictures of different pixel formats as unequal, even if they look the same. The
  // tests therefore bring both sides of a comparison to RGB32.
  QImage shown() { return window().shownPicture().convertToFormat(QImage::Format_RGB32); }

  // Everything a refused file must leave alone.
  struct State {
    QStringList texts;
    int count;
    bool virtPkt, hilfslinien, hilfslinienEnabled, single;
    Palette palette;
    QStringList panels;
    double laenge, punktY;
    QString log;
    QImage picture;
    // Defaulted, so a member added to State is compared without further work; state() still has to
    // fill it. The doubles must match exactly.
    bool operator==(const State&) const = default;
  };
  // Reads the controls, the scene and the picture into a State by value, so a snapshot stays as it
  // was while the program goes on changing. The options' texts come first in `texts`, the angle
  // last.
  State state() {
    State s;
    for (QLineEdit* f : program->optionsDialog().fields()) s.texts << f->text();
    s.texts << window().angleField()->text();
    s.count = window().reflectionCount();
    s.virtPkt = window().virtualPointsBox()->isChecked();
    s.hilfslinien = window().auxiliaryLinesBox()->isChecked();
    s.hilfslinienEnabled = window().auxiliaryLinesBox()->isEnabled();
    s.single = window().pathItem(1)->isChecked();
    s.palette = window().palette();
    for (int i = 0; i < 3; ++i) s.panels << window().panelText(i);
    s.laenge = program->scene().Laenge;
    s.punktY = program->scene().PunktY;
    s.log = log().toPlainText();
    // Takes the surface of the picture widget, not shownPicture(), which is what shown() and the
    // exports are compared with.
    s.picture = window().picture()->surface();
    return s;
  }

  // Replaces what the file held, since WriteOnly truncates. The ASSERT leaves only this helper
  // when the file cannot be opened: the test is marked as failed, but its caller goes on.
  void write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A file that cannot be opened reads as empty, just like one with no content. Where that
  // difference matters, a test has to ask QFile::exists as well.
  QByteArray read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Deletes the folder and its contents when the fixture is destroyed, which needs write
  // permission on the subfolders; tests that take it away give it back.
  QTemporaryDir dir;
};

// Pixels where `a` and `b` differ by more than anti-aliasing. A pixel of one picture agrees
// with the other when some pixel within one pixel of it in the other picture is a blend of it
// with the white background that covers at least a third (a line that falls between two pixel
// rows lights both to about half), or when it is itself such a blend of a pixel near it, or
// of two (where a line crosses a mirror).
int PixelsBeyondAntiAliasing(const QImage& a, const QImage& b) {
  auto channel = [](QRgb c, int shift) { return int(c >> shift) & 0xFF; };
  // Distance from white summed over the channels: 0 for white, 765 (3 * 255) for black, 189 for
  // the mirrors' silver, 765 - 3 * 192.
  auto ink = [&](QRgb c) { return 765 - channel(c, 16) - channel(c, 8) - channel(c, 0); };
  // Whether q lies, channel by channel, between p1 and p2.
  auto between = [&](QRgb q, QRgb p1, QRgb p2) {
    // Slack per channel at both ends of the range. Between white (255) and silver (192) a channel
    // may lie from 168 to 279, so at the upper end nothing is refused.
    constexpr int kTolerance = 24;
    for (int shift : {16, 8, 0}) {
      const int lo = std::min(channel(p1, shift), channel(p2, shift)) - kTolerance;
      const int hi = std::max(channel(p1, shift), channel(p2, shift)) + kTolerance;
      if (channel(q, shift) < lo || channel(q, shift) > hi) return false;
    }
    return true;
  };
  // Asks whether pixel q of one picture is explained by the 3 by 3 neighbourhood of the same place
  // in `other`. A white q agrees at the first comparison, since white is in the list, so a line
  // missing from one picture is noticed only when asking from the picture that has it.
  auto agrees = [&](QRgb q, const QImage& other, int x, int y) {
    const QRgb white = qRgb(255, 255, 255);
    // White is a candidate even where no neighbour is white, because a thin line may be blended
    // with a background that the neighbourhood does not show.
    QList<QRgb> near{white};
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        // At the border part of the neighbourhood lies outside the picture and is left out.
        if (other.rect().contains(x + dx, y + dy)) near << other.pixel(x + dx, y + dy);
      }
    }
    for (QRgb p : near) {
      // Here q is the full colour and p its weaker trace. For a black q (ink 765) a grey p of 170
      // has ink 255, and 3 * 255 just reaches 765; a lighter grey counts as not drawn.
      if (between(p, q, white) && 3 * ink(p) >= ink(q)) return true;  // drawn there, maybe blended
      // The inner loop also pairs p with itself, which accepts a q within the tolerance of a
      // single neighbour.
      for (QRgb p2 : near) {
        if (between(q, p, p2)) return true;  // a blend of what is drawn there
      }
    }
    return false;
  };
  // Asks in both directions, so one place can count twice: a line missing from b shows in the
  // first question, one added in b in the second. The loops run over the size of `a`, so b must be
  // at least as large; callers render or check for equal sizes first.
  int far = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      far += !agrees(a.pixel(x, y), b, x, y);
      far += !agrees(b.pixel(x, y), a, x, y);
    }
  }
  return far;
}

// Counts pixels that are not pure white, faint anti-aliased ones included. The export tests use it
// as the measure for how many deviating pixels they allow.
int DrawnPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
  }
  return n;
}

// Leaves a rendering in the screenshot folder for people to look at. No check depends on it, and a
// failed save does not fail the test.
void KeepForViewing(const QImage& image, const char* name) {
  QDir().mkpath(SPIEGEL_SCREENSHOT_DIR);
  image.save(QString(SPIEGEL_SCREENSHOT_DIR) + "/" + name);
}

QImage RenderSvg(const QString& file, QSize size) {
  QSvgRenderer renderer(file);
  // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_TRUE(renderer.isValid());
  QImage image(size, QImage::Format_RGB32);
  // A new QImage has undefined content, so the background must be filled before the SVG is painted
  // over it.
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

// PNG is the one file format held to exact equality with the screen. The vector formats are later
// measured against this export, so they rest on this test.
TEST_F(FileTest, PngIsThePictureAreaPixelForPixel) {
  buildScene();
  viaMenu("BildSpeichern1", path("bild.png"));
  const QImage png(path("bild.png"));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), QSize(515, 391));
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown());
  // Exactly one file dialog was shown, although buildScene() went through other dialogs before.
  EXPECT_EQ(fileDialogTitles, QStringList{"Bild speichern unter"});
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(FileTest, TheFormatFollowsTheNameElseTheChosenFileType) {
  draw();
  // A known ending wins over the chosen type, in capitals too (b.PDF). Without one the type's
  // ending is added, also after an unknown ending: e.bild becomes e.bild.png. The first bytes show
  // that the content follows the ending and not just the name.
  const struct {
    const char* typed;
    const char* filter;
    const char* written;
    QByteArray start;
  } cases[] = {
      {"a.svg", "PNG-Bild (*.png)", "a.svg", "<?xml"},
      {"b.PDF", "SVG-Grafik (*.svg)", "b.PDF", "%PDF"},
      {"c", "PDF-Dokument (*.pdf)", "c.pdf", "%PDF"},
      {"d", "SVG-Grafik (*.svg)", "d.svg", "<?xml"},
      {"e.bild", "PNG-Bild (*.png)", "e.bild.png", "\x89PNG"},
  };
  for (const auto& c : cases) {
    viaMenu("BildSpeichern1", path(c.typed), c.filter);
    EXPECT_TRUE(read(path(c.written)).startsWith(c.start)) << c.typed;
  }
  viaMenu("BildSpeichern1", QString());  // cancelled: nothing written
  // One file per case, five in all: neither the cancelled dialog nor a bare name such as "c" left
  // a further file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), std::size(cases));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The vector forms are compared with the PNG rendered back at the same size. Solid lines, fills
// and circles agree up to anti-aliasing, except for a few pixels where three colours meet (the
// comparison knows blends of two); the renderers place the ends of dashes up to two pixels from
// where the screen has them, so with auxiliary lines some pixels at dash ends differ too.
constexpr int kWhereThreeColoursMeet = 8;
TEST_F(FileTest, SvgRendersLikeThePngWithOneElementPerPrimitive) {
  buildScene();
  // The first round relies on the auxiliary lines being on after buildScene(); the second switches
  // them off and draws again, so both exports are made anew under the same names.
  for (const bool auxiliary : {true, false}) {
    if (!auxiliary) {
      QTest::mouseClick(window().auxiliaryLinesBox(), Qt::LeftButton);
      draw();
    }
    viaMenu("BildSpeichern1", path("bild.png"));
    viaMenu("BildSpeichern1", path("bild.svg"));
    const QImage png = QImage(path("bild.png")).convertToFormat(QImage::Format_RGB32);
    const QImage svg = RenderSvg(path("bild.svg"), png.size());
    const int far = PixelsBeyondAntiAliasing(png, svg);
    if (auxiliary) {
      KeepForViewing(svg, "export_svg.png");
      // A fortieth of the drawn pixels, 2.5 percent: with 4000 drawn pixels fewer than 100 may
      // deviate. The allowance grows with the figure because the number of dash ends does.
      EXPECT_LT(far, DrawnPixels(png) / 40);
    } else {
      EXPECT_LE(far, kWhereThreeColoursMeet);
    }

    int primitives = 0;
    for (const DrawingRecord::Op& op : window().drawingRecord().ops()) {
      // Setting the pen or brush and moving the position draw nothing by themselves, so they are
      // not expected to appear as elements. The other recorded operations must give exactly one
      // element each.
      primitives += !std::holds_alternative<DrawingRecord::SetPenOp>(op) &&
                    !std::holds_alternative<DrawingRecord::SetBrushOp>(op) &&
                    !std::holds_alternative<DrawingRecord::MoveToOp>(op);
    }
    const QString text = QString::fromUtf8(read(path("bild.svg")));
    const auto elements =
        text.count(QRegularExpression("<(rect|path|polyline|line|polygon|circle|ellipse)\\b"));
    // Keeps the next comparison from passing on an almost empty record, where 0 elements would
    // equal 0 primitives.
    EXPECT_GT(primitives, 25);
    EXPECT_EQ(elements, primitives);
    // Dashes are in the file exactly when the auxiliary lines are on, so the second round also
    // shows that no other line is dashed.
    EXPECT_EQ(text.contains("stroke-dasharray"), auxiliary);
    EXPECT_TRUE(text.contains("viewBox=\"0 0 515 391\""));
    for (const char* colour : {"fill=\"#c0c0c0\"", "stroke=\"#c81e3c\"", "stroke=\"#ff0000\""}) {
      EXPECT_TRUE(text.contains(colour)) << colour;  // mirrors, the changed path colour, a marker
    }
  }
}

// Turns the page back into pixels with pdftoppm and compares it with the PNG in two ways: the
// mirrors' area by exact colour, the whole figure by the anti-aliasing measure.
TEST_F(FileTest, PdfPageShowsTheFigure) {
  buildScene();
  for (const bool auxiliary : {true, false}) {
    if (!auxiliary) {
      QTest::mouseClick(window().auxiliaryLinesBox(), Qt::LeftButton);
      draw();
    }
    viaMenu("BildSpeichern1", path("bild.png"));
    viaMenu("BildSpeichern1", path("bild.pdf"));
    // At 72 dpi one PDF point becomes one pixel, so the page can have the PNG's size. With
    // -singlefile the output is seite.png, without a page number. A missing pdftoppm also gives a
    // result other than 0 and stops the test here.
    ASSERT_EQ(QProcess::execute(
                  "pdftoppm", {"-r", "72", "-png", "-singlefile", path("bild.pdf"), path("seite")}),
              0);
    const QImage png = QImage(path("bild.png")).convertToFormat(QImage::Format_RGB32);
    const QImage page = QImage(path("seite.png")).convertToFormat(QImage::Format_RGB32);
    // Fatal, because the loops below read both pictures at the same coordinates.
    ASSERT_EQ(page.size(), png.size());
    // The mirrors' bodies: silver where the picture has them.
    int silver = 0, matched = 0;
    for (int y = 0; y < png.height(); ++y) {
      for (int x = 0; x < png.width(); ++x) {
        if (png.pixel(x, y) != qRgb(0xC0, 0xC0, 0xC0)) continue;
        ++silver;
        // Nine tenths suffice, since edges may be blended differently: of 2000 silver pixels more
        // than 1800 must match. The lower bound on `silver` keeps the share from being taken of
        // next to nothing.
        matched += page.pixel(x, y) == qRgb(0xC0, 0xC0, 0xC0);
      }
    }
    EXPECT_GT(silver, 1000);
    EXPECT_GT(matched, silver * 9 / 10);
    const int far = PixelsBeyondAntiAliasing(png, page);
    if (auxiliary) {
      KeepForViewing(page, "export_pdf.png");
      EXPECT_LT(far, DrawnPixels(png) / 40);
    } else {
      EXPECT_LE(far, kWhereThreeColoursMeet);
    }
  }
}

TEST_F(FileTest, CopyPutsThePictureOnTheClipboard) {
  buildScene();
  // Emptied first, so that a picture from an earlier copy cannot make the test pass.
  QApplication::clipboard()->clear();
  trigger("BildKopieren1");
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown());
}

TEST_F(FileTest, ASavedSceneOpensToTheSameLogAndPicture) {
  buildScene();
  // Toggles a path item and the auxiliary lines, so that opening has to restore switches as well
  // as texts. Clearing the log leaves just the following run in it, which is what opening the
  // scene in a new program is expected to produce.
  QTest::mouseClick(window().pathItem(1), Qt::LeftButton);
  QTest::mouseClick(window().auxiliaryLinesBox(), Qt::LeftButton);
  trigger("Loglschen1");
  draw();
  const State saved = state();
  viaMenu("SzeneSpeichern1", path("stunde"));  // the ending is added
  ASSERT_TRUE(QFile::exists(path("stunde.spiegel")));

  // A new program starts from its defaults, so what matches after opening came from the file. The
  // new Desktop is built before the assignment destroys the old one.
  program = std::make_unique<Desktop>();  // the next lesson
  program->Show();
  viaMenu("SzeneOeffnen1", path("stunde.spiegel"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_EQ(fileDialogTitles, (QStringList{"Szene speichern unter", "Szene öffnen"}));
  const State opened = state();
  // Compared piece by piece first, so that a failure names the part that differs; the comparison
  // of the whole State below covers the remaining members.
  EXPECT_EQ(opened.texts, saved.texts);
  EXPECT_EQ(opened.log, saved.log);
  EXPECT_EQ(opened.panels, saved.panels);
  EXPECT_EQ(opened.palette, saved.palette);
  EXPECT_TRUE(opened.picture == saved.picture) << "picture differs";
  EXPECT_EQ(opened, saved);
  // State holds the item's check mark but not its label, so the label is checked by itself.
  EXPECT_EQ(window().pathItem(1)->text(), "3. Strahlengang");
}

TEST_F(FileTest, ASceneSavedWithTheStepPanelOpenOpensAtThatStep) {
  window().countUpDown()->setValue(2);
  draw();
  trigger("Schritte1");
  StepWindow& panel = window().stepWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }, 5000)) << "the panel opens";
  // The panel starts at step 1, so four presses lead to step 5.
  for (int i = 0; i < 4; ++i) QTest::keyClick(&panel, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.chosen() == 5; }, 5000)) << "step 5";
  const QImage atStep = window().shownPicture();
  viaMenu("SzeneSpeichern1", path("schritt.spiegel"));
  EXPECT_EQ(ParseSceneFile(read(path("schritt.spiegel")).toStdString()).schritt, 5);

  program = std::make_unique<Desktop>();
  program->Show();
  viaMenu("SzeneOeffnen1", path("schritt.spiegel"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // Asks window() again, because `panel` was bound before the program was replaced.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window().stepWindow().isVisible(); }, 5000))
      << "the panel opens with the scene";
  EXPECT_EQ(window().stepWindow().chosen(), 5);
  EXPECT_EQ(window().shownPicture(), atStep);

  // Saved with the panel closed: no step, and the file opens at the whole picture.
  window().stepWindow().close();
  viaMenu("SzeneSpeichern1", path("ganz.spiegel"));
  EXPECT_FALSE(read(path("ganz.spiegel")).contains("schritt"));
}

// At a step of the panel every format shows that step, as the driver's --schritt draws it.
TEST_F(FileTest, ExportsAtAStepShowThatStepInEveryFormat) {
  window().countUpDown()->setValue(2);
  draw();
  trigger("Schritte1");
  StepWindow& panel = window().stepWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }, 5000)) << "the panel opens";
  // Six presses from step 1 lead to step 7, the number given to the driver below.
  for (int i = 0; i < 6; ++i) QTest::keyClick(&panel, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.chosen() == 7; }, 5000)) << "step 7";
  for (const char* name : {"bild.png", "bild.svg", "bild.pdf"})
    viaMenu("BildSpeichern1", path(name));
  QApplication::clipboard()->clear();
  trigger("BildKopieren1");
  // One driver run writes the three reference files. The window has its default scene apart from
  // the count, so --anz and --schritt are enough to describe the same picture.
  const auto driver = testing_support::RunProcess(
      KONSTRUKTION,
      {"--anz", "2", "--schritt", "7", "--png", path("treiber.png").toStdString(), "--svg",
       path("treiber.svg").toStdString(), "--pdf", path("treiber.pdf").toStdString()});
  ASSERT_EQ(driver.exitCode, 0);
  // Renders a PDF of the test's folder at one pixel per point; bild.pdf ends up in
  // bild.pdf-seite.png, as pdftoppm adds the ending itself. Both files go through the same
  // renderer, so they can be compared exactly.
  const auto page = [&](const char* pdf) {
    const QString png = path(QString(pdf) + "-seite");
    EXPECT_EQ(QProcess::execute("pdftoppm", {"-r", "72", "-png", "-singlefile", path(pdf), png}),
              0);
    return QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
  };
  const QImage atStep = QImage(path("treiber.png")).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(QImage(path("bild.png")).convertToFormat(QImage::Format_RGB32), atStep);
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), atStep);
  // Compares what the two files draw, not their text.
  EXPECT_EQ(RenderSvg(path("bild.svg"), atStep.size()),
            RenderSvg(path("treiber.svg"), atStep.size()));
  EXPECT_EQ(page("bild.pdf"), page("treiber.pdf"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // With the panel closed, the whole run again.
  panel.close();
  viaMenu("BildSpeichern1", path("ganz.svg"));
  // The step must differ from the whole run; otherwise the equalities above could hold with the
  // step ignored.
  EXPECT_NE(RenderSvg(path("ganz.svg"), atStep.size()), RenderSvg(path("bild.svg"), atStep.size()));
}

// "Dicke Linien" draws as the driver's --dick does, and a scene file keeps it.
TEST_F(FileTest, ThickLinesDrawAsTheDriverAndTravelInTheSceneFile) {
  window().countUpDown()->setValue(2);
  draw();
  QAction* thick = window().findChild<QAction*>("DickeLinien1");
  ASSERT_NE(thick, nullptr);
  // Off at the start, so the single trigger below switches it on and not off.
  EXPECT_FALSE(thick->isChecked());
  trigger("DickeLinien1");
  EXPECT_TRUE(thick->isChecked());
  const auto driver = testing_support::RunProcess(
      KONSTRUKTION, {"--anz", "2", "--dick", "--png", path("dick.png").toStdString()});
  ASSERT_EQ(driver.exitCode, 0);
  const QImage expected = QImage(path("dick.png")).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown(), expected);  // the shown figure drawn again at once
  viaMenu("SzeneSpeichern1", path("dick.spiegel"));
  EXPECT_TRUE(ParseSceneFile(read(path("dick.spiegel")).toStdString()).controls.dickeLinien);

  program = std::make_unique<Desktop>();
  program->Show();
  viaMenu("SzeneOeffnen1", path("dick.spiegel"));
  EXPECT_TRUE(window().findChild<QAction*>("DickeLinien1")->isChecked());
  EXPECT_EQ(shown(), expected);
  trigger("DickeLinien1");  // off again: the thin picture
  viaMenu("SzeneSpeichern1", path("duenn.spiegel"));
  // The file mentions thick lines only when they are on; with the item off the key is left out
  // altogether.
  EXPECT_FALSE(read(path("duenn.spiegel")).contains("dickeLinien"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(FileTest, TheExampleSceneOpens) {
  viaMenu("SzeneOeffnen1", SPIEGEL_EXAMPLE_SCENE);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // value(1) is the second line of the log and gives an empty string when there is none, so a
  // short log fails the comparison instead of stopping the program.
  EXPECT_EQ(logLines().value(1), "A: 470 ; 250");
  EXPECT_EQ(window().panelText(2), "scale: 1.20");
  EXPECT_FALSE(pictureIsWhite());
}

TEST_F(FileTest, AFileNamedAtStartIsOpened) {
  // The list is laid out like a command line: the program's name first, then the scene to open.
  OpenSceneAtStart(window(), {"spiegelung"});  // no file: nothing drawn
  EXPECT_TRUE(pictureIsWhite());
  EXPECT_TRUE(logLines().isEmpty());
  OpenSceneAtStart(window(), {"spiegelung", SPIEGEL_EXAMPLE_SCENE});
  EXPECT_EQ(logLines().value(1), "A: 470 ; 250");
  EXPECT_FALSE(pictureIsWhite());

  // A scene whose run fails is refused with the run's message before anything changes.
  write(path("null.spiegel"), QByteArray::fromStdString(WriteSceneFile([] {
          SceneFile file;
          // The third entry is the Laenge option, as the decimal separator test shows. The texts
          // are all valid numbers, so reading succeeds and it is the run that fails on the 0.
          file.optionen = {"200", "200", "0", "5", "400", "150", "300", "180"};
          return file;
        }())));
  messages.clear();
  const State before = state();
  OpenSceneAtStart(window(), {"spiegelung", path("null.spiegel")});
  EXPECT_EQ(messages, QStringList{"Die Szene „" + path("null.spiegel") +
                                  "“ wurde nicht geöffnet: Ungültige Gleitkommaoperation beim "
                                  "Zeichnen."});
  // Compared inside EXPECT_TRUE, which leaves the log and the picture out of the failure message.
  EXPECT_TRUE(state() == before);
  EXPECT_TRUE(fileDialogTitles.isEmpty()) << "no file dialog at start";
}

TEST_F(FileTest, RefusedScenesChangeNothing) {
  buildScene();
  // A valid scene of the current window as the base. The altered files below each differ from it
  // in one place, so a refusal can be traced to that change; the oversized one just gets 10 MiB of
  // spaces appended, which JSON would allow.
  const QByteArray good = QByteArray::fromStdString(WriteSceneFile(SceneOfWindow(window())));
  QDir(dir.path()).mkdir("ordner");
  // Files that are no files, made here; none of them may hold the program up.
  ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.spiegel")).constData(), 0644), 0);
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray socketPath = QFile::encodeName(path("socket.spiegel"));
  // sun_path has a fixed length. Strictly less leaves room for the terminating zero, which is
  // already there because `address` was zeroed.
  ASSERT_LT(socketPath.size(), static_cast<qsizetype>(sizeof address.sun_path));
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  // Binding is what creates the socket file in the folder; nothing listens on it.
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The two links name each other by relative paths, so following either one never arrives at a
  // file.
  ASSERT_TRUE(QFile::link("kreis2.spiegel", path("kreis1.spiegel")));
  ASSERT_TRUE(QFile::link("kreis1.spiegel", path("kreis2.spiegel")));
  // The JSON escapes make the value 2, a NUL character, 8, a tab, 0. The message has to show it as
  // 2\08\t0, so the text must not be cut off at the NUL.
  QByteArray nul = QByteArray(good).replace("\"280\"", "\"2\\u00008\\t0\"");
  const struct {
    const char* name;
    QByteArray bytes;  // none: the file is not created
    const char* reason;
  } cases[] = {
      {"version.spiegel", QByteArray(good).replace("\"version\": 1", "\"version\": 7"),
       "Die Szene hat die Version 7; dieses Programm liest nur die Version 1."},
      {"utf8.spiegel", QByteArray(good).replace("\"40\"", "\"4\xff\""),
       "Die Datei ist kein UTF-8-Text"},
      {"abgeschnitten.spiegel", good.left(good.size() / 2), "Die Datei ist kein gültiges JSON"},
      {"laenge.spiegel", QByteArray(good).replace("\"280\"", "\"abc\""),
       "Der Wert „abc“ für „optionen.Laenge“ ist keine Gleitkommazahl"},
      {"winkel.spiegel", QByteArray(good).replace("\"40\"", "\"vierzig\""),
       "Der Winkel „vierzig“ ist keine Gleitkommazahl"},
      {"gross.spiegel", good + QByteArray(10 << 20, ' '), "Die Datei ist größer als 64 KB."},
      {"fehlt.spiegel",
       {},
       "Sie lässt sich nicht lesen. Die Datei oder ein Ordner auf dem Weg zu ihr existiert nicht."},
      {"ordner", {}, "Das ist ein Ordner, keine Datei."},
      {"pipe.spiegel", {}, "Das ist eine benannte Pipe, keine Datei."},
      {"/dev/zero", {}, "Das ist ein Gerät, keine Datei."},
      {"socket.spiegel", {}, "Das ist ein Socket, keine Datei."},
      {"kreis1.spiegel",
       {},
       "Sie lässt sich nicht lesen. Die symbolischen Verknüpfungen im Pfad verweisen im Kreis."},
      {"zoom.spiegel",
       QString::fromUtf8(good)
           .replace(QRegularExpression("\"scale\": [0-9.e+-]+"), "\"scale\": 1e300")
           .toUtf8(),
       "„ansicht.scale“ muss eine Zahl von 1E-6 bis 1E6 sein."},
      {"auge.spiegel", QByteArray(good).replace("\"400\"", "\"99999999999\""),
       "Gleitkommaüberlauf beim Zeichnen."},
      {"nul.spiegel", nul, "Der Wert „2\\08\\t0“ für „optionen.Laenge“ ist keine Gleitkommazahl."},
  };
  for (const auto& c : cases) {
    // Entries without bytes are not written: they name something made above, a device that exists
    // anyway, or a file that is meant to be missing. path() leaves /dev/zero as it is.
    if (!c.bytes.isEmpty()) write(path(c.name), c.bytes);
    // Taken anew for each case, so a change is blamed on the file that caused it and not on the
    // ones after it.
    const State before = state();
    messages.clear();
    viaMenu("SzeneOeffnen1", path(c.name));
    // Fatal, because the next lines read messages[0].
    ASSERT_EQ(messages.size(), 1) << c.name;
    EXPECT_TRUE(messages[0].startsWith("Die Szene „" + path(c.name) + "“ wurde nicht geöffnet: "))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
    EXPECT_TRUE(state() == before) << c.name;
  }
  close(socketFd);
}

TEST_F(FileTest, TheLogFileIsTheLogsText) {
  draw();
  draw();
  // Moves to the end of the log and starts a line there, so the typed note follows the text of the
  // two runs.
  QTest::keyClick(&log(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&log(), Qt::Key_Return);
  QTest::keyClicks(&log(), "Notiz: Spiegelbild ");
  // Sent as a key event that carries its own text, to get a character outside ASCII into the log;
  // the file must hold it as UTF-8.
  QTest::sendKeyEvent(QTest::Click, &log(), Qt::Key_Udiaeresis, QString("ü"), Qt::NoModifier);
  QTest::keyClicks(&log(), "ber Kreuz");
  viaMenu("LogSpeichern1", path("log.txt"));
  const QByteArray text = read(path("log.txt"));
  // Skipping empty parts drops the piece after the last line end, which is not a line of the log.
  EXPECT_EQ(QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts), logLines());
  EXPECT_TRUE(text.endsWith("über Kreuz\n"));
  // Counts the line ends themselves, so an additional blank line, which the split above would
  // hide, is noticed.
  EXPECT_EQ(text.count('\n'), 31);

  // The same command in the log window's own menu.
  trigger("Log1");
  QAction* own = program->logWindow().findChild<QAction*>("LogSpeichern2");
  ASSERT_NE(own, nullptr);
  // Queued by hand, because this item belongs to the log window and is triggered directly instead
  // of through viaMenu().
  fileAnswers.push_back({path("log2.txt"), {}});
  own->trigger();
  EXPECT_EQ(read(path("log2.txt")), text);
  trigger("Loglschen1");
  viaMenu("LogSpeichern1", path("leer.txt"));
  // An empty log still gives a file. The check for existence is needed because read() also returns
  // nothing for a missing file.
  EXPECT_TRUE(QFile::exists(path("leer.txt")));
  EXPECT_TRUE(read(path("leer.txt")).isEmpty());
}

// Every command that writes a file, with a name of the kind it writes.
const struct {
  const char* action;
  // For pictures the ending chooses the format, which is why BildSpeichern1 is listed once per
  // format.
  const char* name;
} kWriters[] = {{"SzeneSpeichern1", "alt.spiegel"},
                {"BildSpeichern1", "alt.png"},
                {"BildSpeichern1", "alt.svg"},
                {"BildSpeichern1", "alt.pdf"},
                {"LogSpeichern1", "alt.txt"}};

TEST_F(FileTest, FailedWritesLeaveTheOldFileAndSaySo) {
  draw();
  const auto& writers = kWriters;
  QDir(dir.path()).mkdir("nur-lesen");
  for (const auto& w : writers) {
    const QString old = path(QString("nur-lesen/") + w.name);
    write(old, "alter Inhalt");
    write(path(w.name), "");
    QDir(dir.path()).mkdir(QString("ordner-") + w.name);
  }
  // Read and enter, but no write: nothing new can be created in the folder, while the old files
  // themselves remain writable.
  ASSERT_TRUE(QFile::setPermissions(path("nur-lesen"), QFile::ReadOwner | QFile::ExeOwner));
  {
    // Limited to this block, so the usual rights are back before the folder's permissions are
    // restored.
    FilePermissionsApply asAUser;
    for (const auto& w : writers) {
      const QString old = path(QString("nur-lesen/") + w.name);
      messages.clear();
      viaMenu(w.action, old);
      EXPECT_EQ(read(old), "alter Inhalt") << w.name;
      ASSERT_EQ(messages.size(), 1) << w.name;
      EXPECT_TRUE(messages[0].startsWith("Die Datei „" + old +
                                         "“ wurde nicht gespeichert: Sie "
                                         "lässt sich dort nicht anlegen"))
          << messages[0].toStdString();
    }
  }
  // Write permission comes back so that the temporary folder can be deleted with its contents at
  // the end.
  QFile::setPermissions(path("nur-lesen"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // As many files as writers: no further visible file was left beside the old ones.
  EXPECT_EQ(QDir(path("nur-lesen")).entryList(QDir::Files).size(), std::size(writers));

  // A file its owner made read-only, in a folder that takes new files: refused all the same.
  for (const auto& w : writers) {
    const QString name = QString("fest-") + w.name;
    write(path(name), "alter Inhalt");
    // The folder would allow a new file to take the place of the old one, so the refusal has to
    // come from looking at the file's own permissions.
    ASSERT_TRUE(QFile::setPermissions(path(name), QFile::ReadOwner | QFile::ReadGroup));
    FilePermissionsApply asAUser;
    messages.clear();
    viaMenu(w.action, path(name));
    EXPECT_EQ(read(path(name)), "alter Inhalt") << w.name;
    EXPECT_EQ(messages, QStringList{"Die Datei „" + path(name) + "“ wurde nicht gespeichert: „" +
                                    name + "“ ist schreibgeschützt."})
        << w.name;
  }

  for (const auto& w : writers) {
    const QString folder = path(QString("ordner-") + w.name);
    messages.clear();
    // The folder's name ends like the kind of file being written, so the name is taken as typed
    // and really meets the folder.
    viaMenu(w.action, folder);
    EXPECT_TRUE(QFileInfo(folder).isDir()) << w.name;
    EXPECT_EQ(messages,
              QStringList{"Die Datei „" + folder +
                          "“ wurde nicht gespeichert: An dieser Stelle liegt ein Ordner."})
        << w.name;
  }
}

// On a disk filled to the last byte, every writer leaves the old file byte for byte, says why,
// and leaves no temporary file behind.
TEST_F(FileTest, AFullDiskLeavesEveryOldFileAndSaysSo) {
  buildScene();
  const QString folder = path("voll");
  ASSERT_TRUE(QDir().mkdir(folder));
  testing_support::SmallDisk disk(folder.toStdString());
  // Where no small disk can be mounted the test is skipped with the reason, not failed.
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const auto& writers = kWriters;
  // Written before the disk is filled, as there would be no room afterwards. The name in the
  // content makes a mix-up between files visible.
  for (const auto& w : writers) write(folder + "/" + w.name, QByteArray("alter Inhalt ") + w.name);
  ASSERT_TRUE(disk.Fill());
  // Listed after filling, so whatever Fill() left there belongs to the expected list. Hidden files
  // are included because a temporary file may have a name starting with a dot.
  const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  for (const auto& w : writers) {
    const QString old = folder + "/" + w.name;
    messages.clear();
    viaMenu(w.action, old);
    EXPECT_EQ(read(old), QByteArray("alter Inhalt ") + w.name);
    EXPECT_EQ(messages, QStringList{"Die Datei „" + old +
                                    "“ wurde nicht gespeichert: Auf dem Datenträger ist kein "
                                    "Platz mehr."});
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
}

// A scene written under German settings opens under English ones and the other way round; the
// fields show the user's separator, and saving again writes what they show.
TEST_F(FileTest, ScenesTravelBetweenDecimalSeparators) {
  struct Setting {
    QLocale locale;
    const char* separator;
  };
  const Setting settings[] = {{QLocale::c(), "."},
                              {QLocale(QLocale::German, QLocale::Germany), ","}};
  // Two ways of writing times two user settings gives four rounds, among them the two in which
  // file and user agree.
  for (const char* written : {".", ","}) {
    for (const Setting& user : settings) {
      // Set before the scene is opened, since the fields are to show the separator of the default
      // locale.
      QLocale::setDefault(user.locale);
      SceneFile file;
      // Index 2 is the option shown in eLaenge. With a comma the text is 280,5 and must still
      // arrive in the scene as 280.5.
      file.optionen[2] = std::string("280") + written + "5";
      file.controls.winkel = std::string("35") + written + "7";
      write(path("reise.spiegel"), QByteArray::fromStdString(WriteSceneFile(file)));
      messages.clear();
      viaMenu("SzeneOeffnen1", path("reise.spiegel"));
      EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
      EXPECT_EQ(program->optionsDialog().field("eLaenge")->text(),
                QString("280") + user.separator + "5");
      EXPECT_EQ(window().angleField()->text(), QString("35") + user.separator + "7");
      EXPECT_EQ(program->scene().Laenge, 280.5);
      EXPECT_EQ(program->scene().Winkel, 35.7);
      viaMenu("SzeneSpeichern1", path("wieder.spiegel"));
      const SceneFile again = ParseSceneFile(read(path("wieder.spiegel")).toStdString());
      // The saved text follows the user's setting, not the file that was opened: 35,7 opened under
      // the C locale is saved as 35.7.
      EXPECT_EQ(again.controls.winkel, std::string("35") + user.separator + "7");
    }
  }
  // The default locale belongs to the whole process, so it is put back for the tests that run
  // after this one.
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace spiegel
