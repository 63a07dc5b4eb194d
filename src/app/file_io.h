// Reading and writing the user's files: the file dialog, whole-file writes that either complete
// or leave the old file as it was, and bounded reads.
#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <optional>

namespace spiegel {

// Runs a file dialog (through ExecModal) and returns the chosen path, or nothing when the user
// cancels. For saving, `chosenFilter` receives the selected name filter.
std::optional<QString> AskFileName(QWidget* parent, const QString& caption,
                                   const QStringList& filters, QFileDialog::AcceptMode mode,
                                   QString* chosenFilter = nullptr);

// Writes all of `bytes` through a temporary file that replaces `path` only when it is complete
// on the disk (WriteFileChecked). Returns the German reason on failure, nothing on success.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

// "Die Datei „path“ wurde nicht gespeichert: reason"
QString NotSavedMessage(const QString& path, const QString& reason);

// Reads at most `limit` + 1 bytes of an ordinary file (ReadRegularFile), so an oversized file
// is never read whole and a pipe never waits. Returns the German reason on failure.
std::optional<QString> ReadBoundedFile(const QString& path, qint64 limit, QByteArray& bytes);

}  // namespace spiegel
