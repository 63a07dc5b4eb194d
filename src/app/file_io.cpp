#include "file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "modal_seam.h"

namespace spiegel {

QString Quoted(const QString& text) {
  return QString::fromUtf8("„") + text + QString::fromUtf8("“");
}

std::optional<QString> AskFileName(QWidget* parent, const QString& caption,
                                   const QStringList& filters, QFileDialog::AcceptMode mode,
                                   QString* chosenFilter) {
  QFileDialog dialog(parent, caption);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // the same dialog everywhere, testable
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  if (chosenFilter) *chosenFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

QString NotSavedMessage(const QString& path, const QString& reason) {
  return "Die Datei " + Quoted(path) + " wurde nicht gespeichert: " + reason;
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
  if (QFileInfo(path).isDir()) return QString("An dieser Stelle liegt ein Ordner.");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return "Sie lässt sich dort nicht anlegen (" + file.errorString() + ").";
  }
  if (file.write(bytes) != bytes.size()) {
    const QString why = file.errorString();
    file.cancelWriting();
    return "Das Schreiben ist fehlgeschlagen (" + why + ").";
  }
  if (!file.commit()) return "Das Schreiben ist fehlgeschlagen (" + file.errorString() + ").";
  return std::nullopt;
}

std::optional<QString> ReadBoundedFile(const QString& path, qint64 limit, QByteArray& bytes) {
  if (QFileInfo(path).isDir()) return QString("Das ist ein Ordner, keine Datei.");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return "Sie lässt sich nicht lesen (" + file.errorString() + ").";
  }
  bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError) {
    return "Sie lässt sich nicht lesen (" + file.errorString() + ").";
  }
  return std::nullopt;
}

}  // namespace spiegel
