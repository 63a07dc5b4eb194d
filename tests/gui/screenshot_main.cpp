// The real main window on an X server after a run with three reflections, saved as a picture
// for a person to look at. Fails when the window's geometry is off or the picture never reaches
// the screen.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "application.h"
#include "main_window.h"
#include "picture_box.h"
#include "up_down.h"
#include "x11_checks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: main_window_screenshot OUT.png\n");
    return 2;
  }
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  spiegel::Program program;
  program.Show();
  spiegel::MainWindow& window = program.mainWindow();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  window.countUpDown()->setValue(3);
  window.findChild<QToolButton*>("bZeichnen")->click();
  x11_checks::CheckSoon([&] { return x11_checks::OnScreen(*window.picture()); },
                        "the run's picture on the screen",
                        [] { return QString("the screen shows another picture"); });
  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  x11_checks::Check(shot.save(argv[1]), "screenshot saved", argv[1]);
  const QSize picture = window.picture()->size();
  x11_checks::Check(picture == QSize(515, 391), "the picture's size",
                    QString("window %1x%2, picture %3x%4")
                        .arg(frame.width())
                        .arg(frame.height())
                        .arg(picture.width())
                        .arg(picture.height()));
  return x11_checks::failures == 0 ? 0 : 1;
}
