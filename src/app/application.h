// Start-up: the toolkit set up in German, then the three windows in program order.
#pragma once

#include <QTranslator>
#include <memory>

#include "construction_run.h"

class QApplication;

namespace spiegel {

class MainWindow;
class LogWindow;
class OptionsDialog;

// German toolkit texts (message box and colour dialog buttons) whatever the user's locale,
// and a font that renders every caption unclipped.
void SetUpToolkit(QApplication& app);

// The program's windows and its run value (the scene and what the controls hold). The main
// window owns the options dialog.
class Desktop {
 public:
  Desktop();
  ~Desktop();

  // Shows the main window, which clears the picture and reads the start values.
  void Show();

  Scene& scene() { return run_.scene; }
  MainWindow& mainWindow() { return *mainWindow_; }
  LogWindow& logWindow() { return *logWindow_; }
  OptionsDialog& optionsDialog() { return *optionsDialog_; }

 private:
  RunSettings run_;
  std::unique_ptr<LogWindow> logWindow_;  // a window of its own, outlives the main window
  std::unique_ptr<MainWindow> mainWindow_;
  OptionsDialog* optionsDialog_ = nullptr;
};

}  // namespace spiegel
