// The real main window on an X server after a run with three reflections, saved as a picture
// for a person to look at. Fails when the window's geometry is off or the picture never reaches
// the screen.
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
  const char* out = x11_checks::PictureArgument(argc, argv);
  if (!out) return 2;
  x11_checks::ShownProgram shown(argc, argv);
  spiegel::MainWindow& window = shown.window();
  if (!shown.exposed()) return 1;
  window.countUpDown()->setValue(3);
  window.findChild<QToolButton*>("bZeichnen")->click();
  x11_checks::CheckSoon([&] { return x11_checks::OnScreen(*window.picture()); },
                        "the run's picture on the screen",
                        [] { return QString("the screen shows another picture"); });
  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  x11_checks::Check(shot.save(out), "screenshot saved", out);
  const QSize picture = window.picture()->size();
  x11_checks::Check(picture == QSize(515, 391), "the picture's size",
                    QString("window %1x%2, picture %3x%4")
                        .arg(frame.width())
                        .arg(frame.height())
                        .arg(picture.width())
                        .arg(picture.height()));
  return x11_checks::failures == 0 ? 0 : 1;
}
