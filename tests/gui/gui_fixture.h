// A started program whose modal dialogs and message boxes are answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <memory>

#include "application.h"
#include "color.h"
#include "log_u.h"
#include "main_window.h"
#include "modal_seam.h"
#include "opt_u.h"
#include "picture_box.h"

namespace spiegel {

class GuiTest : public testing::Test {
 protected:
  void SetUp() override {
    SetModalRunner([this](QDialog& dialog) -> int {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        messages << box->text();
        return QMessageBox::Ok;
      }
      if (auto* options = qobject_cast<TdlgOpt*>(&dialog)) {
        if (!answerOptions) return QDialog::Rejected;
        dialog.setResult(-1);
        answerOptions(*options);
        return dialog.result();
      }
      if (auto* colors = qobject_cast<QColorDialog*>(&dialog)) {
        return answerColors ? answerColors(*colors) : QDialog::Rejected;
      }
      ADD_FAILURE() << "unexpected dialog";
      return QDialog::Rejected;
    });
    SetBeeper([this] { ++beeps; });
    program = std::make_unique<Program>();
    program->Show();
  }

  void TearDown() override {
    program.reset();
    SetModalRunner({});
    SetBeeper({});
  }

  TForm1& form() { return program->Form1(); }
  LogEdit& log() { return program->Form2().reLog(); }
  QStringList logLines() { return log().toPlainText().split('\n', Qt::SkipEmptyParts); }
  QToolButton* button(const char* name) { return form().findChild<QToolButton*>(name); }
  void trigger(const char* action) { form().findChild<QAction*>(action)->trigger(); }
  void draw() { button("bZeichnen")->click(); }

  Color pixel(int x, int y) {
    const QRgb p = form().bild()->surface().pixel(x, y);
    return FromRgb(qRed(p), qGreen(p), qBlue(p));
  }
  bool pictureIsWhite() {
    const QImage& image = form().bild()->surface();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != 0xFFFFFFFFu) return false;
      }
    }
    return true;
  }

  std::unique_ptr<Program> program;
  QStringList messages;
  int beeps = 0;
  std::function<void(TdlgOpt&)> answerOptions;
  std::function<int(QColorDialog&)> answerColors;
};

}  // namespace spiegel

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
