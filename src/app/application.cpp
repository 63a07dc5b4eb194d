#include "application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>

#include "log_window.h"
#include "main_window.h"
#include "options_dialog.h"

namespace spiegel {

void SetUpToolkit(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::German), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
  QApplication::setStyle("Fusion");  // the same look on every desktop
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  QApplication::setFont(font);
}

Program::Program() {
  mainWindow_ = std::make_unique<MainWindow>(scene_);
  logWindow_ = new LogWindow(mainWindow_.get());
  optionsDialog_ = new OptionsDialog(mainWindow_.get(), scene_);
  mainWindow_->Attach(logWindow_, optionsDialog_);
}

Program::~Program() = default;

void Program::Show() {
  mainWindow_->show();
}

}  // namespace spiegel
