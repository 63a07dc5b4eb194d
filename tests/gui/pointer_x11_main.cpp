// The main window under a real pointer on an X server (xdotool moves and clicks it): the count's
// up arrow steps without taking the focus from the angle field, and the pointer moved from the
// picture onto each status panel empties the read-out. Exits 0 when every check holds.
#include <QApplication>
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

namespace {

int failures = 0;

void Check(bool ok, const char* what, const QString& detail = {}) {
  std::printf("%s: %s %s\n", ok ? "ok" : "FAILED", what, qPrintable(detail));
  if (!ok) ++failures;
}

// Moves the real pointer onto `pos` of `widget` (and clicks), then lets the program react.
void Pointer(QWidget* widget, QPoint pos, bool click = false) {
  const QPoint at = widget->mapToGlobal(pos);
  QStringList args{"mousemove", QString::number(at.x()), QString::number(at.y())};
  if (click)
    args << "click"
         << "1";
  QProcess::execute("xdotool", args);
  QTest::qWait(150);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  spiegel::Program program;
  program.Show();
  spiegel::MainWindow& main = program.mainWindow();
  if (!QTest::qWaitForWindowExposed(&main)) return 1;

  main.angleField()->setFocus();
  QToolButton* up = main.countUpDown()->upArrow();
  Pointer(up, up->rect().center(), true);
  Check(main.countUpDown()->value() == 2 && main.countField()->text() == "2",
        "the up arrow steps the count", main.countField()->text());
  Check(main.focusWidget() == main.angleField(), "the focus stays in the angle field",
        main.focusWidget() ? main.focusWidget()->objectName() : QString());

  const QList<QLabel*> panels = main.statusBar()->findChildren<QLabel*>();
  for (int i = 0; i < panels.size(); ++i) {
    Pointer(main.picture(), {200, 150});
    Check(main.panelText(5) == "(200;150)", "read-out over the picture", main.panelText(5));
    Pointer(panels[i], panels[i]->rect().center());
    Check(main.panelText(5).isEmpty(), "read-out emptied over a status panel", QString::number(i));
  }
  return failures == 0 ? 0 : 1;
}
