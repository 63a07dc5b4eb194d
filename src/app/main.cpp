#include <QApplication>

#include "application.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  spiegel::SetUpToolkit(app);
  spiegel::Program program;
  program.Show();
  return QApplication::exec();
}
