#include "application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QSettings>

#include "cups_job.h"
#include "log_window.h"
#include "main_window.h"
#include "options_dialog.h"
#include "program_icon.h"

namespace spiegel {

namespace {

// The program reads and writes no settings; the toolkit's own (the colour dialog keeps its custom
// colours there) are pointed at a place that cannot hold a file, so nothing is read or written.
void KeepNoSettings() {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
      QSettings::setPath(format, scope, "/dev/null");
    }
  }
}

}  // namespace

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
  KeepNoSettings();
  UseGermanPrintMessages();
}

Desktop::Desktop() {
  QApplication::setWindowIcon(ProgramIcon());
  mainWindow_ = std::make_unique<MainWindow>(program_);
  logWindow_ = std::make_unique<LogWindow>();
  optionsDialog_ = new OptionsDialog(mainWindow_.get(), program_);
  mainWindow_->attach(logWindow_.get(), optionsDialog_);
}

Desktop::~Desktop() = default;

void Desktop::Show() {
  mainWindow_->show();
}

}  // namespace spiegel
