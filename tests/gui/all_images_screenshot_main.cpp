// The real main window with "Alle Bilder" at 60 degrees and five reflections, both chains of
// images and the count over the picture's corner, saved as a picture for a person to look at.
// Fails when the count or the picture never reaches the screen or the window's size changed.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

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
  window.angleField()->setText("60");
  window.countUpDown()->setValue(5);
  window.findChild<QAction*>("AlleBilder1")->trigger();
  window.findChild<QToolButton*>("bZeichnen")->click();
  const auto* count = window.picture()->findChild<QLabel*>("bildZahl");
  x11_checks::ExpectSoon([&] { return count->isVisible() ? count->text() : QString(); },
                         QString("5 Bilder, das Auge sieht 5"), "the count over the picture");
  x11_checks::CheckSoon([&] { return x11_checks::OnScreen(*window.picture()); },
                        "the run's picture with the count on the screen",
                        [] { return QString("the screen shows another picture"); });
  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  x11_checks::Check(shot.save(out), "screenshot saved", out);
  const QSize picture = window.picture()->size();
  x11_checks::Check(picture == QSize(515, 391), "the picture's size",
                    QString("%1x%2").arg(picture.width()).arg(picture.height()));
  return x11_checks::failures == 0 ? 0 : 1;
}
