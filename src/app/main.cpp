#include <QApplication>

#include "app_error.h"
#include "application.h"
#include "main_window.h"
#include "scene_io.h"

// `spiegelung [FILE]`: with a scene file, the program starts with that scene drawn.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  spiegel::Program program;
  program.Show();
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) {
    spiegel::MainWindow& window = program.mainWindow();
    spiegel::HandleErrors(&window, [&] { spiegel::OpenScene(window, args.at(1)); });
  }
  return QApplication::exec();
}
