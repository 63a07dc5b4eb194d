// The main window filling a projector's screen with "Dicke Linien" and "Figur einpassen",
// saved as a picture for a person to look at. Fails when the figure does not fill the picture.
#include <QAction>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "application.h"
#include "main_window.h"
#include "picture_box.h"
#include "up_down.h"
#include "x11_checks.h"

namespace {

// The share of the picture's width and of its height that the drawn figure spans.
QSizeF FigureSpan(const QImage& picture) {
  int left = picture.width(), right = 0, top = picture.height(), bottom = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) == qRgb(255, 255, 255)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return {double(right - left) / picture.width(), double(bottom - top) / picture.height()};
}

}  // namespace

int main(int argc, char** argv) {
  const char* out = x11_checks::PictureArgument(argc, argv);
  if (!out) return 2;
  x11_checks::ShownProgram shown(argc, argv);
  spiegel::MainWindow& window = shown.window();
  if (!shown.exposed()) return 1;
  // As maximised: the virtual screen has no window manager that would act on showMaximized.
  window.setGeometry(window.screen()->availableGeometry());
  x11_checks::CheckSoon([&] { return window.picture()->width() > 1000; },
                        "the maximised window's picture wider than 1000 pixels",
                        [&] { return QString::number(window.picture()->width()); });
  window.countUpDown()->setValue(3);
  window.findChild<QToolButton*>("bZeichnen")->click();
  window.findChild<QAction*>("DickeLinien1")->trigger();
  window.findChild<QToolButton*>("bEinpassen")->click();
  QSizeF span;
  x11_checks::CheckSoon(
      [&] {
        span = FigureSpan(window.shownPicture().convertToFormat(QImage::Format_RGB32));
        return x11_checks::OnScreen(*window.picture()) &&
               (span.width() > 0.8 || span.height() > 0.8);
      },
      "the fitted figure on the screen, filling the picture",
      [&] { return QString("spans %1 × %2").arg(span.width()).arg(span.height()); });
  const QPixmap shot = window.screen()->grabWindow(0);
  x11_checks::Check(shot.save(out), "screenshot saved", out);
  return x11_checks::failures == 0 ? 0 : 1;
}
