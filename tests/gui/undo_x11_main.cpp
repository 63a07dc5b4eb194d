// "Rückgängig" and "Wiederholen" by real keys on an X server (xdotool types, presses and drags):
// two runs undone and redone with Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, each undo and redo a run
// whose log lines are the driver's; a real drag of the object point undone, its option fields
// back; and Ctrl+Z while typing in the angle field undoes the typing, not the scene. Exits 0
// when every check holds.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/run_process.h"
#include "application.h"
#include "log_window.h"
#include "main_window.h"
#include "modal_seam.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "x11_checks.h"

using x11_checks::Check;
using x11_checks::CheckSoon;
using x11_checks::ExpectSoon;

namespace {

// The X server has the events when this returns; the window takes them in its own time.
bool Xdotool(const QStringList& args) {
  QProcess xdotool;
  xdotool.start("xdotool", args);
  const bool done = xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
  if (!done) xdotool.kill();
  Check(done, "xdotool", args.join(' '));
  return done;
}

bool MoveTo(QPoint global) {
  return Xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
}

bool ClickOn(QWidget* widget) {
  return MoveTo(widget->mapToGlobal(widget->rect().center())) && Xdotool({"click", "1"});
}

bool Keys(const char* keys) {
  return Xdotool({"key", "--delay", "30", keys});
}

QStringList Lines(const QString& text) {
  return text.split('\n', Qt::SkipEmptyParts);
}

QStringList Driver(const std::vector<std::string>& args) {
  const auto result = spiegel::testing_support::RunProcess(KONSTRUKTION, args);
  Check(result.exitCode == 0, "the driver ran");
  QStringList lines;
  for (const std::string& line : spiegel::testing_support::SplitLines(result.out)) {
    lines << QString::fromStdString(line);
  }
  return lines;
}

QString Joined(const QStringList& lines) {
  return lines.join(" | ");
}

}  // namespace

int main(int argc, char** argv) {
  x11_checks::ShownProgram shown(argc, argv);
  QStringList boxes;
  spiegel::SetModalRunner([&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) boxes << box->text();
    return int(QDialog::Rejected);
  });
  spiegel::Desktop& program = shown.program;
  spiegel::MainWindow& window = shown.window();
  if (!shown.exposed()) return 1;
  window.activateWindow();
  CheckSoon([&] { return QApplication::activeWindow() == &window; }, "the window has the keys",
            [] { return QString("another window is active"); });

  QLineEdit* angle = window.angleField();
  auto* zeichnen = window.findChild<QToolButton*>("bZeichnen");
  spiegel::LogEdit& log = program.logWindow().logEdit();
  auto logLines = [&log] { return Lines(log.toPlainText()); };
  auto angleText = [angle] { return angle->text(); };
  auto focusName = [&window] {
    const QWidget* focus = window.focusWidget();
    return focus ? focus->objectName() : QString();
  };
  // Types `value` into the angle field (all of its text replaced), Tab to the next control,
  // then "Zeichnen" by the pointer: one run.
  auto drawAngle = [&](const char* value) {
    const qsizetype before = logLines().size();
    ClickOn(angle);
    ExpectSoon(focusName, QString("eWinkel"), "the angle field has the focus");
    Keys("ctrl+a");
    Xdotool({"type", "--delay", "30", value});
    ExpectSoon(angleText, QString(value), "the angle typed");
    Keys("Tab");
    ExpectSoon(focusName, QString("cbvirtPkt"), "Tab leaves the angle field");
    ClickOn(zeichnen);
    CheckSoon([&] { return logLines().size() > before; }, "Zeichnen ran",
              [] { return QString("the log stayed"); });
  };
  // Presses `keys`, waits for the angle field to show `expected` and for the run that shows it.
  auto step = [&](const char* keys, const char* expected, const char* what) {
    const qsizetype before = logLines().size();
    Keys(keys);
    ExpectSoon(angleText, QString(expected), what);
    const QStringList want = Driver({"--winkel", expected});
    ExpectSoon([&] { return Joined(logLines().mid(before)); }, Joined(want),
               "the run's new log lines are the driver's for that angle");
  };

  const QStringList at30 = Driver({"--winkel", "30"});
  drawAngle("30");
  ExpectSoon([&] { return Joined(logLines()); }, Joined(at30), "the run at 30 degrees");
  drawAngle("50");
  step("ctrl+z", "30", "Ctrl+Z: the angle field shows 30 again");
  step("ctrl+shift+z", "50", "Ctrl+Shift+Z: the angle field shows 50 again");
  step("ctrl+z", "30", "Ctrl+Z once more: 30");
  step("ctrl+y", "50", "Ctrl+Y: 50 again");
  Check(window.findChild<QAction*>("Wiederholen1")->isEnabled() == false, "nothing left to redo");

  // A real drag of the object point (300;180), released at (340;140): one run, one entry.
  spiegel::PictureBox* picture = window.picture();
  auto global = [picture](int x, int y) { return picture->mapToGlobal(QPoint(x, y)); };
  auto field = [&program](const char* name) {
    return [&program, name] { return program.optionsDialog().field(name)->text(); };
  };
  const qsizetype beforeDrag = logLines().size();
  MoveTo(global(301, 181));
  ExpectSoon([picture] { return int(picture->cursor().shape()); }, int(Qt::OpenHandCursor),
             "the open hand over the point");
  Xdotool({"mousedown", "1"});
  for (int i = 1; i <= 4; ++i) MoveTo(global(301 + 10 * i, 181 - 10 * i));
  Xdotool({"mouseup", "1"});
  ExpectSoon(field("ePunktX"), QString("340"), "the point's x after the drag");
  ExpectSoon(field("ePunktY"), QString("140"), "the point's y after the drag");
  CheckSoon([&] { return logLines().size() > beforeDrag; }, "one run after the release",
            [] { return QString("the log stayed"); });
  Check(!qobject_cast<QLineEdit*>(window.focusWidget()), "no text field has the focus",
        focusName());
  const qsizetype beforeUndo = logLines().size();
  Keys("ctrl+z");
  ExpectSoon(field("ePunktX"), QString("300"), "Ctrl+Z: ePunktX shows the old text");
  ExpectSoon(field("ePunktY"), QString("180"), "Ctrl+Z: ePunktY shows the old text");
  ExpectSoon([&] { return int(program.scene().PunktX); }, 300, "the point back in the scene");
  ExpectSoon([&] { return Joined(logLines().mid(beforeUndo)); }, Joined(Driver({"--winkel", "50"})),
             "the undone drag's run is the driver's for the old point");
  Keys("ctrl+shift+z");
  ExpectSoon(field("ePunktX"), QString("340"), "Ctrl+Shift+Z: the dragged point again");
  Keys("ctrl+z");
  ExpectSoon(field("ePunktX"), QString("300"), "Ctrl+Z: the old point again");

  // Typing in the angle field: Ctrl+Z is the field's own; the scene and the log stay.
  ClickOn(angle);
  ExpectSoon(focusName, QString("eWinkel"), "the angle field has the focus");
  Keys("End");
  Xdotool({"type", "--delay", "30", "7"});
  ExpectSoon(angleText, QString("507"), "typed into the angle field");
  const qsizetype beforeTyping = logLines().size();
  Keys("ctrl+z");
  ExpectSoon(angleText, QString("50"), "Ctrl+Z in the field takes back the typing");
  Keys("ctrl+shift+z");
  ExpectSoon(angleText, QString("507"), "Ctrl+Shift+Z in the field brings the typing back");
  Keys("ctrl+z");
  ExpectSoon(angleText, QString("50"), "Ctrl+Z in the field once more");
  Keys("ctrl+y");
  ExpectSoon(angleText, QString("507"), "Ctrl+Y in the field brings the typing back");
  // The field showed each key's effect, so each key was handled: a shortcut taken instead
  // would have run the construction then.
  Check(logLines().size() == beforeTyping, "no run while the field undid", Joined(logLines()));
  Check(program.scene().PunktX == 300 && program.program().run().controls.winkel == "50",
        "the scene stays as it was");
  Check(program.program().CanRedo(), "the scene's redo is still there");
  Check(boxes.isEmpty(), "no message box", boxes.join(" | "));
  return x11_checks::failures == 0 ? 0 : 1;
}
