// "Arbeitsblatt": the title line and whether the page lists the steps or leaves room for
// notes, asked before the worksheet is printed or saved.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "worksheet.h"

namespace spiegel {

class WorksheetDialog : public QDialog {
  Q_OBJECT

 public:
  explicit WorksheetDialog(QWidget* owner);

  QLineEdit* titleField() const { return title_; }
  QRadioButton* stepsItem() const { return steps_; }
  QRadioButton* notesItem() const { return notes_; }
  QPushButton* okButton() const { return ok_; }

  // What the page is to show; the step is the caller's.
  WorksheetRequest request() const;

  // A title the page cannot print is named and the dialog stays open.
  void accept() override;

 private:
  QLineEdit* title_;
  QRadioButton* steps_;
  QRadioButton* notes_;
  QPushButton* ok_;
};

// Asks for the worksheet; nothing when the user cancels.
std::optional<WorksheetRequest> AskWorksheet(QWidget* owner);

}  // namespace spiegel
