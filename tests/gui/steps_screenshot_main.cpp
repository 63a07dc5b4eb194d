// The real main window and its step panel on an X server at a middle step of a run with three
// reflections, saved as one picture for a person to look at. Fails when the step is not shown.
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "application.h"
#include "main_window.h"
#include "picture_box.h"
#include "step_window.h"
#include "up_down.h"
#include "x11_checks.h"

int main(int argc, char** argv) {
  const char* out = x11_checks::PictureArgument(argc, argv);
  if (!out) return 2;
  x11_checks::ShownProgram shown(argc, argv);
  spiegel::MainWindow& window = shown.window();
  if (!shown.exposed()) return 1;
  window.move(10, 10);
  window.countUpDown()->setValue(3);
  window.findChild<QToolButton*>("bZeichnen")->click();
  window.findChild<QAction*>("Schritte1")->trigger();
  spiegel::StepWindow& panel = window.stepWindow();
  if (!QTest::qWaitForWindowExposed(&panel)) return 1;
  panel.move(window.frameGeometry().right() + 10, 10);
  panel.resize(panel.width(), window.frameGeometry().height());
  for (int i = 1; i < 11; ++i)
    QTest::mouseClick(panel.findChild<QPushButton*>("bWeiter"), Qt::LeftButton);
  x11_checks::ExpectSoon([&] { return panel.chosen(); }, 11, "step 11 chosen");
  x11_checks::CheckSoon(
      [&] { return x11_checks::OnScreen(*window.picture()) && x11_checks::OnScreen(panel); },
      "the step's picture and the panel on the screen",
      [] { return QString("the screen shows something else"); });
  if (x11_checks::failures) return 1;
  const QRect both = window.frameGeometry().united(panel.frameGeometry());
  const QPixmap shot =
      window.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height());
  if (!shot.save(out)) return 1;
  std::printf("step %d of %d, saved %s\n", panel.chosen(), panel.count(), out);
  return 0;
}
