// A started program whose modal dialogs and message boxes are answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringList>
#include <QToolButton>
#include <deque>
#include <functional>
#include <memory>

#include "application.h"
#include "color.h"
#include "log_window.h"
#include "main_window.h"
#include "modal_seam.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "up_down.h"
#include "worksheet_dialog.h"

namespace spiegel {

class GuiTest : public testing::Test {
 protected:
  void SetUp() override {
    SetModalRunner([this](QDialog& dialog) -> int {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        messages << box->text();
        return QMessageBox::Ok;
      }
      if (auto* options = qobject_cast<OptionsDialog*>(&dialog)) {
        if (!answerOptions) return QDialog::Rejected;
        dialog.setResult(-1);
        answerOptions(*options);
        return dialog.result();
      }
      if (auto* colors = qobject_cast<QColorDialog*>(&dialog)) {
        return answerColors ? answerColors(*colors) : QDialog::Rejected;
      }
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) return answerFileDialog(*files);
      if (auto* sheet = qobject_cast<WorksheetDialog*>(&dialog)) {
        if (!answerWorksheet) return QDialog::Rejected;
        dialog.setResult(-1);  // stays so when the dialog refuses to close
        answerWorksheet(*sheet);
        return dialog.result();
      }
      ADD_FAILURE() << "unexpected dialog";
      return QDialog::Rejected;
    });
    SetBeeper([this] { ++beeps; });
    program = std::make_unique<Desktop>();
    program->Show();
  }

  void TearDown() override {
    program.reset();
    SetModalRunner({});
    SetBeeper({});
  }

  int answerFileDialog(QFileDialog& files) {
    fileDialogTitles << files.windowTitle();
    fileDialogFilters = files.nameFilters();
    if (fileAnswers.empty()) {
      ADD_FAILURE() << "unexpected file dialog " << files.windowTitle().toStdString();
      return QDialog::Rejected;
    }
    const FileAnswer answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer.path.isEmpty()) return QDialog::Rejected;
    if (!answer.filter.isEmpty()) files.selectNameFilter(answer.filter);
    files.selectFile(answer.path);
    return QDialog::Accepted;
  }

  MainWindow& window() { return program->mainWindow(); }
  LogEdit& log() { return program->logWindow().logEdit(); }
  QStringList logLines() { return log().toPlainText().split('\n', Qt::SkipEmptyParts); }
  QToolButton* button(const char* name) { return window().findChild<QToolButton*>(name); }
  void trigger(const char* action) { window().findChild<QAction*>(action)->trigger(); }
  void draw() { button("bZeichnen")->click(); }

  Color pixel(int x, int y) {
    const QRgb p = window().picture()->surface().pixel(x, y);
    return FromRgb(qRed(p), qGreen(p), qBlue(p));
  }
  bool pictureIsWhite() {
    const QImage& image = window().picture()->surface();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != 0xFFFFFFFFu) return false;
      }
    }
    return true;
  }

  std::unique_ptr<Desktop> program;
  QStringList messages;
  int beeps = 0;
  std::function<void(OptionsDialog&)> answerOptions;
  std::function<int(QColorDialog&)> answerColors;
  // Fills in and closes "Arbeitsblatt" as the user would, by keys and clicks.
  std::function<void(WorksheetDialog&)> answerWorksheet;
  // The file dialogs' answers in turn: a path (with the type filter to choose, if any), or an
  // empty path for a cancel. Every file dialog's title and offered filters are kept.
  struct FileAnswer {
    QString path;
    QString filter;
  };
  std::deque<FileAnswer> fileAnswers;
  QStringList fileDialogTitles;
  QStringList fileDialogFilters;
};

}  // namespace spiegel

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
