/*
 * Sends finished PDF bytes to a print job or writes them to a file, with failures shown in a
 * message box.
 */
#include "worksheet_output.h"

#include <QByteArray>

#include "cups_job.h"
#include "file_io.h"
#include "modal_seam.h"

namespace spiegel {

void PrintWorksheet(const std::string& pdf, QWidget* parent) {
  // Built outside the try block, so whatever its constructor throws reaches the caller.
  CupsJob job("Arbeitsblatt");
  try {
    job.Send(QByteArray::fromStdString(pdf));
  } catch (const PrintOutputError& e) {
    SystemBeep();
    ShowMessageBox(parent, QString::fromUtf8(e.what()));
  }
}

void SaveWorksheetAs(const std::string& pdf, QWidget* parent) {
  auto path = AskFileName(parent, "Arbeitsblatt als PDF", {"PDF-Dokument (*.pdf)"},
                          QFileDialog::AcceptSave);
  if (!path) return;
  // "blatt" becomes "blatt.pdf", while "blatt.PDF" stays as it is.
  if (!path->endsWith(".pdf", Qt::CaseInsensitive)) *path += ".pdf";
  if (const auto failure = WriteWholeFile(*path, QByteArray::fromStdString(pdf))) {
    ShowMessageBox(parent, NotSavedMessage(*path, *failure));
  }
}

}  // namespace spiegel
