#include "application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>

#include "log_u.h"
#include "main_window.h"
#include "opt_u.h"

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
  form1_ = std::make_unique<TForm1>(scene_);
  form2_ = new TForm2(form1_.get());
  dlgOpt_ = new TdlgOpt(form1_.get(), scene_);
  form1_->Attach(form2_, dlgOpt_);
}

Program::~Program() = default;

void Program::Show() {
  form1_->show();
}

}  // namespace spiegel
