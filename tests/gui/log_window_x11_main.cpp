// The log window on a real X server: a window of its own, which a window manager would not keep
// above the main window. Checks the X properties a window manager reads (no WM_TRANSIENT_FOR, a
// normal window type, the program's icon) and that either window can be raised above the other;
// saves a picture of the screen with both. Exits 0 when every check holds.
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "application.h"
#include "log_window.h"
#include "main_window.h"
#include "x11_checks.h"

using x11_checks::Check;
using x11_checks::CheckSoon;

namespace {

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(10000);
  return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

QString Hex(WId id) {
  return "0x" + QString::number(id, 16);
}

// The top-level windows' ids from bottom to top, as the X server stacks them.
QStringList Stacking() {
  QStringList ids;
  for (const QString& line : Run("xwininfo", {"-root", "-children"}).split('\n')) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith("0x")) ids.prepend(trimmed.section(' ', 0, 0));  // listed top first
  }
  return ids;
}

bool Above(const QStringList& stacking, const QString& upper, const QString& lower) {
  return stacking.indexOf(upper) > stacking.indexOf(lower) && stacking.indexOf(lower) >= 0;
}

// Waits until the X server stacks `upper` above `lower`.
void ExpectAbove(const QString& upper, const QString& lower, const char* what) {
  QStringList stacking;
  CheckSoon(
      [&] {
        stacking = Stacking();
        return Above(stacking, upper, lower);
      },
      what,
      [&] {
        return QString("stacking (bottom to top): %1; upper %2 lower %3")
            .arg(stacking.join(' '), upper, lower);
      });
}

}  // namespace

int main(int argc, char** argv) {
  const char* out = x11_checks::PictureArgument(argc, argv);
  if (!out) return 2;
  x11_checks::ShownProgram shown(argc, argv);
  spiegel::Desktop& program = shown.program;
  spiegel::MainWindow& main = shown.window();
  if (!shown.exposed()) return 1;
  main.findChild<QToolButton*>("bZeichnen")->click();
  main.findChild<QAction*>("Log1")->trigger();
  spiegel::LogWindow& log = program.logWindow();
  if (!QTest::qWaitForWindowExposed(&log)) return 1;

  const QString logId = Hex(log.winId()), mainId = Hex(main.winId());
  const QString transient = Run("xprop", {"-id", logId, "WM_TRANSIENT_FOR"});
  Check(transient.contains("not found"), "log window is transient for no window", transient);
  const QString type = Run("xprop", {"-id", logId, "_NET_WM_WINDOW_TYPE"});
  Check(type.contains("_NET_WM_WINDOW_TYPE_NORMAL") && !type.contains("UTILITY"),
        "log window is a normal window", type);
  const QString state = Run("xprop", {"-id", logId, "_NET_WM_STATE"});
  Check(!state.contains("ABOVE") && !state.contains("STAYS_ON_TOP"), "not kept above", state);

  // The icon a taskbar and Alt+Tab show, on every window of the program.
  for (const QString& id : {mainId, logId}) {
    const QString icon = Run("xprop", {"-id", id, "_NET_WM_ICON"});
    QStringList sizes;
    for (const auto& m : QRegularExpression("Icon \\((\\d+) x \\d+\\)").globalMatch(icon)) {
      sizes << m.captured(1);
    }
    Check(sizes.contains("16") && sizes.contains("32") && sizes.contains("48"),
          "the window has the program's icon in the sizes a taskbar uses", sizes.join(' '));
  }

  main.raise();
  ExpectAbove(mainId, logId, "the main window raised above the log window");
  log.raise();
  ExpectAbove(logId, mainId, "the log window raised above the main window");

  const QPixmap shot = main.screen()->grabWindow(0);
  Check(shot.save(out), "screenshot saved", out);
  return x11_checks::failures == 0 ? 0 : 1;
}
