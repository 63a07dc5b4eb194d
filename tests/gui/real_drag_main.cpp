// A real pointer on an X server drags the eye and turns the wheel over the picture, through
// xdotool: the window's own handling of press, motion, release and wheel, end to end. Saves the
// window for a person to look at. Exits 0 when everything held.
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
#include "x11_checks.h"

using x11_checks::Check;
using x11_checks::ExpectSoon;

namespace {

// The X server has the events when this returns; the window takes them in its own time.
bool Xdotool(const QStringList& args) {
  QProcess xdotool;
  xdotool.start("xdotool", args);
  const bool done = xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
  if (!done) xdotool.kill();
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
  const char* out = x11_checks::PictureArgument(argc, argv);
  if (!out) return 2;
  x11_checks::ShownProgram shown(argc, argv);
  QStringList boxes;
  spiegel::SetModalRunner([&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) boxes << box->text();
    return int(QDialog::Rejected);
  });
  spiegel::Desktop& program = shown.program;
  spiegel::MainWindow& window = shown.window();
  if (!shown.exposed()) return 1;
  window.findChild<QToolButton*>("bZeichnen")->click();
  spiegel::LogEdit& log = program.logWindow().logEdit();
  log.Clear();
  spiegel::PictureBox* picture = window.picture();
  auto global = [picture](int x, int y) { return picture->mapToGlobal(QPoint(x, y)); };

  auto cursor = [picture] { return int(picture->cursor().shape()); };
  auto field = [&program](const char* name) {
    return [&program, name] { return program.optionsDialog().field(name)->text(); };
  };
  auto logLength = [&log] { return int(Lines(log.toPlainText()).size()); };

  Check(MoveTo(global(401, 151)), "pointer onto the eye");
  ExpectSoon(cursor, int(Qt::OpenHandCursor), "the open hand over the eye");
  Check(Xdotool({"mousedown", "1"}), "press");
  ExpectSoon(cursor, int(Qt::ClosedHandCursor), "the closed hand while dragging");
  for (int step = 1; step <= 5; ++step) {
    Check(MoveTo(global(401 + 10 * step, 151 - 10 * step)), "drag step");
    // The field follows each step of the drag; the log waits for the release.
    ExpectSoon(field("eAugeX"), QString::number(400 + 10 * step), "the eye's x following the drag");
    ExpectSoon(field("eAugeY"), QString::number(150 - 10 * step), "the eye's y following the drag");
    Check(log.toPlainText().isEmpty(), "no log while dragging");
  }
  Check(Xdotool({"mouseup", "1"}), "release");
  ExpectSoon(logLength, 15, "one run after the release");
  Check(program.optionsDialog().field("eAugeX")->text() == "450", "eAugeX after the drag");
  Check(program.optionsDialog().field("eAugeY")->text() == "100", "eAugeY after the drag");
  const QStringList run = Lines(log.toPlainText());
  Check(run.size() == 15 && run[3] == "Auge: 450 ; 100", "one run for the released scene",
        run.value(3));

  // Pan with the middle button, released over the control panel beside the picture: the
  // picture keeps the pointer until the release.
  Check(MoveTo(global(480, 300)), "pointer onto the empty picture");
  Check(Xdotool({"mousedown", "2"}), "middle press");
  Check(MoveTo(global(530, 300)), "beyond the picture's right edge");
  Check(MoveTo(global(580, 300)), "over the control panel");
  Check(Xdotool({"mouseup", "2"}), "middle release");
  ExpectSoon([&] { return window.panelText(0); }, "x0: 100",
             "the pan following the pointer off the picture");
  ExpectSoon(logLength, 30, "one run for the pan");

  Check(MoveTo(global(100, 300)), "pointer onto the empty picture");
  Check(Xdotool({"click", "4"}), "wheel up");
  ExpectSoon([&] { return window.panelText(2); }, "scale: 1.20",
             "one zoom step for one wheel notch");
  ExpectSoon(logLength, 45, "one run for the wheel step");
  Check(boxes.isEmpty(), "no message box", boxes.join(" | "));

  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  Check(shot.save(out), "screenshot saved", out);
  return x11_checks::failures ? 1 : 0;
}
