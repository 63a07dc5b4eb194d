// The real main window in an "Alle Bilder" exercise after the check: every image found by a
// marker but one, which lies off its image, red with its line to it; saved as a picture for a
// person to look at. Fails when the check never reaches the screen.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "application.h"
#include "exercise_bar.h"
#include "exercise_mode.h"
#include "main_window.h"
#include "picture_box.h"
#include "x11_checks.h"

int main(int argc, char** argv) {
  const char* out = x11_checks::PictureArgument(argc, argv);
  if (!out) return 2;
  qputenv(spiegel::kSeedVariable, "7");
  x11_checks::ShownProgram shown(argc, argv);
  spiegel::MainWindow& window = shown.window();
  if (!shown.exposed()) return 1;
  window.findChild<QAction*>("Aufgabe1")->trigger();
  auto* kind = window.exerciseBar()->findChild<QComboBox*>("cbAufgabenArt");
  kind->setCurrentIndex(1);
  emit kind->activated(1);
  spiegel::PictureBox* picture = window.picture();
  x11_checks::CheckSoon([&] { return picture->height() < 391; }, "the bar over the picture",
                        [] { return QString("the picture kept its height"); });
  const spiegel::Task& task = window.exercise().session().task();
  const spiegel::ViewTransform view = window.exercise().view();
  for (std::size_t i = 0; i < task.images.size(); ++i) {
    const QPoint at(view.ToScreenX(task.images[i].at.x), view.ToScreenY(task.images[i].at.y));
    QTest::mouseClick(picture, Qt::LeftButton, {}, i == 0 ? at + QPoint(28, 22) : at);
  }
  window.exerciseBar()->findChild<QPushButton*>("bPruefen")->click();
  const QLabel* feedback = window.exerciseBar()->feedback();
  x11_checks::CheckSoon([&] { return !feedback->text().isEmpty(); }, "the check's feedback",
                        [] { return QString("no feedback"); });
  x11_checks::CheckSoon([&] { return x11_checks::OnScreen(*picture); },
                        "the checked picture on the screen",
                        [] { return QString("the screen shows another picture"); });
  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  x11_checks::Check(shot.save(out), "screenshot saved", out);
  return x11_checks::failures == 0 ? 0 : 1;
}
