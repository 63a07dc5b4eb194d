#include "log_file.h"

#include <QFileInfo>

#include "file_io.h"
#include "log_edit.h"
#include "modal_seam.h"

namespace spiegel {

QByteArray LogFileText(const LogEdit& log) {
  const QString text = log.toPlainText();
  if (text.isEmpty()) return {};
  return text.toUtf8() + '\n';
}

void SaveLogAs(QWidget* parent, const LogEdit& log) {
  const QByteArray text = LogFileText(log);  // taken before the dialog, as the user saw it
  auto path = AskFileName(parent, "Log speichern unter", {"Textdatei (*.txt)", "Alle Dateien (*)"},
                          QFileDialog::AcceptSave);
  if (!path) return;
  if (QFileInfo(*path).suffix().isEmpty()) *path += ".txt";  // a name without an ending
  if (const auto failure = WriteWholeFile(*path, text)) {
    ShowMessageBox(parent, NotSavedMessage(*path, *failure));
  }
}

}  // namespace spiegel
