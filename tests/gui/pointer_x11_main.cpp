// The main window under a real pointer on an X server (xdotool moves and clicks it): the count's
// up arrow steps without taking the focus from the angle field, and the pointer moved from the
// picture onto each status panel empties the read-out. Exits 0 when every check holds.
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "application.h"
#include "main_window.h"
#include "picture_box.h"
#include "up_down.h"
#include "x11_checks.h"

using x11_checks::Check;
using x11_checks::ExpectSoon;

namespace {

// Moves the real pointer onto `pos` of `widget` (and clicks); the X server has the move when
// this returns, the program takes it in its own time.
void Pointer(QWidget* widget, QPoint pos, bool click = false) {
  const QPoint at = widget->mapToGlobal(pos);
  QStringList args{"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())};
  if (click)
    args << "click"
         << "1";
  Check(QProcess::execute("xdotool", args) == 0, "xdotool", args.join(' '));
}

}  // namespace

int main(int argc, char** argv) {
  x11_checks::ShownProgram shown(argc, argv);
  spiegel::MainWindow& main = shown.window();
  if (!shown.exposed()) return 1;

  main.angleField()->setFocus();
  QToolButton* up = main.countUpDown()->upArrow();
  Pointer(up, up->rect().center(), true);
  ExpectSoon([&] { return main.countField()->text(); }, "2", "the up arrow steps the count's text");
  ExpectSoon([&] { return main.countUpDown()->value(); }, 2, "the up arrow steps the count");
  // The click is over once the button is up again; only then has the focus stayed or moved.
  ExpectSoon([&] { return up->isDown(); }, false, "the up arrow released");
  const QWidget* focus = main.focusWidget();
  Check(focus == main.angleField(), "the focus stays in the angle field",
        focus ? focus->objectName() : QString());

  const QList<QLabel*> panels = main.statusBar()->findChildren<QLabel*>();
  for (int i = 0; i < panels.size(); ++i) {
    Pointer(main.picture(), {200, 150});
    ExpectSoon([&] { return main.panelText(5); }, "(200;150)", "the read-out over the picture");
    Pointer(panels[i], panels[i]->rect().center());
    const QString panel = QString("the read-out emptied over status panel %1").arg(i);
    ExpectSoon([&] { return main.panelText(5); }, "", qPrintable(panel));
  }
  return x11_checks::failures == 0 ? 0 : 1;
}
