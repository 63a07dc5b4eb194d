// Start-up: the toolkit set up in German, then the three windows in program order.
#pragma once

#include <QTranslator>
#include <memory>

#include "program.h"

class QApplication;

namespace spiegel {

class MainWindow;
class LogWindow;
class OptionsDialog;

// German toolkit texts (message box and colour dialog buttons) whatever the user's locale,
// and a font that renders every caption unclipped.
void SetUpToolkit(QApplication& app);

// The program's windows and its state (the core's Program: the run value, the option texts, the
// last run, the exercise and the history of changes). The main window owns the options dialog.
class Desktop {
 public:
  Desktop();
  ~Desktop();

  // Shows the main window, which clears the picture and reads the start values.
  void Show();

  Scene& scene() { return program_.run().scene; }
  Program& program() { return program_; }
  MainWindow& mainWindow() { return *mainWindow_; }
  LogWindow& logWindow() { return *logWindow_; }
  OptionsDialog& optionsDialog() { return *optionsDialog_; }

 private:
  Program program_;
  std::unique_ptr<LogWindow> logWindow_;  // a window of its own, outlives the main window
  std::unique_ptr<MainWindow> mainWindow_;
  OptionsDialog* optionsDialog_ = nullptr;
};

}  // namespace spiegel
