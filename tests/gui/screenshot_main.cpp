// The real main window on an X server after a run with three reflections, saved as a picture
// for a person to look at. Fails when the window's geometry is off.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "application.h"
#include "main_window.h"
#include "picture_box.h"
#include "up_down.h"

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
  QTest::qWait(300);
  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  if (!shot.save(argv[1])) return 1;
  const QSize picture = window.picture()->size();
  std::printf("window %dx%d, picture %dx%d, saved %s\n", frame.width(), frame.height(),
              picture.width(), picture.height(), argv[1]);
  return picture == QSize(515, 391) ? 0 : 1;
}
