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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: steps_screenshot OUT.png\n");
    return 2;
  }
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  spiegel::Program program;
  program.Show();
  spiegel::MainWindow& form = program.mainWindow();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.move(10, 10);
  form.udAnz()->setValue(3);
  form.findChild<QToolButton*>("bZeichnen")->click();
  form.findChild<QAction*>("Schritte1")->trigger();
  spiegel::StepWindow& panel = form.stepWindow();
  if (!QTest::qWaitForWindowExposed(&panel)) return 1;
  panel.move(form.frameGeometry().right() + 10, 10);
  panel.resize(panel.width(), form.frameGeometry().height());
  for (int i = 1; i < 11; ++i)
    QTest::mouseClick(panel.findChild<QPushButton*>("bWeiter"), Qt::LeftButton);
  QTest::qWait(500);
  if (panel.chosen() != 11) return 1;
  const QRect both = form.frameGeometry().united(panel.frameGeometry());
  const QPixmap shot =
      form.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height());
  if (!shot.save(argv[1])) return 1;
  std::printf("step %d of %d, saved %s\n", panel.chosen(), panel.count(), argv[1]);
  return 0;
}
