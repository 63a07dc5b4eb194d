/*
 * Asks for a worksheet's title and whether it lists steps or leaves room for notes, and turns the
 * answer into a WorksheetRequest. OK leads to accept(), which lets the dialog close only with a
 * printable title; AskWorksheet() then reads the fields while the dialog still exists.
 */
#include "worksheet_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "modal_seam.h"

namespace spiegel {

WorksheetDialog::WorksheetDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Arbeitsblatt");
  // Created without a parent, like the radio buttons; the layout below hands them to the dialog,
  // which then owns them. Sharing that parent also makes the two radio buttons exclude each other.
  title_ = new QLineEdit(QString::fromUtf8(kDefaultWorksheetTitle));
  title_->setObjectName("eTitel");
  title_->selectAll();
  steps_ = new QRadioButton("Die &Schritte der Konstruktion, nummeriert");
  steps_->setObjectName("rSchritte");
  notes_ = new QRadioButton("&Platz für Notizen");
  notes_->setObjectName("rNotizen");
  notes_->setChecked(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setObjectName("bOK");
  buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
  connect(buttons, &QDialogButtonBox::accepted, this, &WorksheetDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &WorksheetDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("&Titel:", title_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(steps_);
  layout->addWidget(notes_);
  layout->addWidget(buttons);
}

WorksheetRequest WorksheetDialog::request() const {
  WorksheetRequest request;
  request.title = title_->text().toStdString();
  request.list = steps_->isChecked() ? WorksheetList::Steps : WorksheetList::Notes;
  return request;
}

void WorksheetDialog::accept() {
  if (const auto problem = WorksheetTitleProblem(title_->text().toStdString())) {
    ShowMessageBox(this, QString::fromStdString(*problem));
    title_->setFocus();
    // Returning without QDialog::accept() keeps the modal loop running, with the typed title still
    // in the field.
    return;
  }
  QDialog::accept();
}

std::optional<WorksheetRequest> AskWorksheet(QWidget* owner) {
  WorksheetDialog dialog(owner);
  if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.request();
}

}  // namespace spiegel
