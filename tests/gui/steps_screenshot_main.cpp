// The real main window and its step panel on an X server at a middle step of a run with three
// reflections, saved as one picture for a person to look at. Fails when the step is not shown.
#include <QApplication>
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: steps_screenshot OUT.png\n");
    return 2;
  }
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  spiegel::Program program;
  program.Show();
  spiegel::MainWindow& window = program.mainWindow();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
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
  if (!shot.save(argv[1])) return 1;
  std::printf("step %d of %d, saved %s\n", panel.chosen(), panel.count(), argv[1]);
  return 0;
}
