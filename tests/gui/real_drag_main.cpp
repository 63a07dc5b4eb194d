// A real pointer on an X server drags the eye and turns the wheel over the picture, through
// xdotool: the window's own handling of press, motion, release and wheel, end to end. Saves the
// window for a person to look at. Exits 0 when everything held.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "application.h"
#include "log_window.h"
#include "main_window.h"
#include "modal_seam.h"
#include "options_dialog.h"
#include "picture_box.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

bool Xdotool(const QStringList& args) {
  QProcess xdotool;
  xdotool.start("xdotool", args);
  const bool done = xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
  if (!done) xdotool.kill();
  QTest::qWait(50);  // the window takes the events the X server queued meanwhile
  return done;
}

bool MoveTo(QPoint global) {
  return Xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
}

QStringList Lines(const QString& text) {
  return text.split('\n', Qt::SkipEmptyParts);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: real_drag OUT.png\n");
    return 2;
  }
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  QStringList boxes;
  spiegel::SetModalRunner([&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) boxes << box->text();
    return int(QDialog::Rejected);
  });
  spiegel::Program program;
  program.Show();
  spiegel::MainWindow& window = program.mainWindow();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  window.findChild<QToolButton*>("bZeichnen")->click();
  spiegel::LogEdit& log = program.logWindow().logEdit();
  log.Clear();
  spiegel::PictureBox* picture = window.picture();
  auto global = [picture](int x, int y) { return picture->mapToGlobal(QPoint(x, y)); };

  Check(MoveTo(global(401, 151)), "pointer onto the eye");
  Check(picture->cursor().shape() == Qt::OpenHandCursor, "open hand over the eye");
  Check(Xdotool({"mousedown", "1"}), "press");
  Check(picture->cursor().shape() == Qt::ClosedHandCursor, "closed hand while dragging");
  for (int step = 1; step <= 5; ++step) {
    Check(MoveTo(global(401 + 10 * step, 151 - 10 * step)), "drag step");
    Check(log.toPlainText().isEmpty(), "no log while dragging");
  }
  const QString liveX = program.optionsDialog().field("eAugeX")->text();
  Check(Xdotool({"mouseup", "1"}), "release");
  QTest::qWait(100);
  Check(liveX == "450", "the field follows during the drag");
  Check(program.optionsDialog().field("eAugeX")->text() == "450", "eAugeX after the drag");
  Check(program.optionsDialog().field("eAugeY")->text() == "100", "eAugeY after the drag");
  const QStringList run = Lines(log.toPlainText());
  Check(run.size() == 15 && run[3] == "Auge: 450 ; 100", "one run for the released scene");

  // Pan with the middle button, released over the control panel beside the picture: the
  // picture keeps the pointer until the release.
  Check(MoveTo(global(480, 300)), "pointer onto the empty picture");
  Check(Xdotool({"mousedown", "2"}), "middle press");
  Check(MoveTo(global(530, 300)), "beyond the picture's right edge");
  Check(MoveTo(global(580, 300)), "over the control panel");
  Check(Xdotool({"mouseup", "2"}), "middle release");
  QTest::qWait(100);
  Check(window.panelText(0) == "x0: 100", "the pan followed the pointer off the picture");
  Check(Lines(log.toPlainText()).size() == 30, "one run for the pan");

  Check(MoveTo(global(100, 300)), "pointer onto the empty picture");
  Check(Xdotool({"click", "4"}), "wheel up");
  QTest::qWait(100);
  Check(window.panelText(2) == "scale: 1.20", "one wheel notch zooms in one step");
  Check(Lines(log.toPlainText()).size() == 45, "the wheel step made one run");
  Check(boxes.isEmpty(), "no message box");

  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  Check(shot.save(argv[1]), "screenshot saved");
  std::printf("%s, saved %s\n", failures ? "failed" : "all held", argv[1]);
  return failures ? 1 : 0;
}
