/*
 * Joins Qt's strings, byte arrays and file dialog to the plain C++ file functions. Paths go to
 * them in the file system's own encoding, and failure reasons come back as text. An empty optional
 * means success from the reader and the writer, but no choice from the dialog.
 */
#include "file_io.h"

#include <QFile>

#include "checked_file.h"
#include "file_messages.h"
#include "modal_seam.h"

namespace spiegel {

std::optional<QString> AskFileName(QWidget* parent, const QString& caption,
                                   const QStringList& filters, QFileDialog::AcceptMode mode,
                                   QString* chosenFilter) {
  QFileDialog dialog(parent, caption);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // the same dialog everywhere, testable
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // Accepting without a file counts as cancelling, so `constFirst()` below has an element. On
  // either way out `chosenFilter` keeps its old value.
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  if (chosenFilter) *chosenFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

QString NotSavedMessage(const QString& path, const QString& reason) {
  // The `std::string` arguments select the other overload; passing the QStrings on would call this
  // function again without end.
  return QString::fromStdString(spiegel::NotSavedMessage(path.toStdString(), reason.toStdString()));
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
  const auto failure =
      WriteFileChecked(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (failure) return QString::fromStdString(*failure);
  return std::nullopt;
}

std::optional<QString> ReadBoundedFile(const QString& path, qint64 limit, QByteArray& bytes) {
  std::string read;
  // `limit` must not be negative, as the cast would make it huge. `bytes` changes only on success.
  if (const auto failure = ReadRegularFile(QFile::encodeName(path).toStdString(),
                                           static_cast<std::size_t>(limit), read)) {
    return QString::fromStdString(*failure);
  }
  bytes = QByteArray::fromStdString(read);
  return std::nullopt;
}

}  // namespace spiegel
