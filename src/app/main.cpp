#include <QApplication>

#include "application.h"
#include "main_window.h"

// `spiegelung [FILE]`: with a scene file, the program starts with that scene drawn.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  spiegel::Desktop program;
  program.Show();
  spiegel::OpenSceneAtStart(program.mainWindow(), QApplication::arguments());
  return QApplication::exec();
}
