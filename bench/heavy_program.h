// The program with the heavy scene (heavy_scene.h) set up through its own fields and drawn
// once, shared by the benchmarks that time the windows.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <string>

#include "application.h"
#include "figure_drag.h"
#include "heavy_scene.h"
#include "log_window.h"
#include "main_window.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "up_down.h"

namespace spiegel::heavy {

class HeavyProgram {
 public:
  HeavyProgram() {
    program_.Show();
    for (int i = 0; i < 8; ++i) {
      program_.optionsDialog().fields()[i]->setText(QString::fromStdString(kHeavyTexts[i]));
    }
    program_.optionsDialog().acceptFields();
    window().angleField()->setText("8");
    window().countUpDown()->setValue(10);
    window().drawConstruction();
  }
  MainWindow& window() { return program_.mainWindow(); }
  FigureDrag& drag() { return *window().findChild<FigureDrag*>(); }
  Scene& scene() { return program_.scene(); }
  LogEdit& log() { return program_.logWindow().logEdit(); }
  // Clears the log and fills it to about `chars` characters.
  void prepareLog(std::size_t chars) {
    log().Clear();
    const std::string line(79, 'x');
    LogEdit::Batch batch(log());
    for (std::size_t used = 0; used + 80 <= chars; used += 80) log().Add(line);
  }
  void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QWidget* picture = window().picture();
    QMouseEvent event(type, at, picture->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &event);
  }

 private:
  Desktop program_;
};

// Made once, and destroyed in main before the application goes.
inline std::unique_ptr<HeavyProgram>& Heavy() {
  static std::unique_ptr<HeavyProgram> heavy;
  if (!heavy) heavy = std::make_unique<HeavyProgram>();
  return heavy;
}

// A benchmark program's main: the application (offscreen unless told otherwise), `prepare`, the
// benchmarks, and the heavy program destroyed before the application goes.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetUpToolkit(app);
  if (prepare) prepare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Heavy().reset();
  return 0;
}

}  // namespace spiegel::heavy
