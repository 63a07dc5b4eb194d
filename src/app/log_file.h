// "Log speichern unter…": the log's text as the user sees it, UTF-8, one line per line.
#pragma once

#include <QByteArray>

class QWidget;

namespace spiegel {

class LogEdit;

// Every line of the log followed by a line end; an empty log gives an empty file.
QByteArray LogFileText(const LogEdit& log);

// Asks for a file and writes the log; a failure is shown in a message box.
void SaveLogAs(QWidget* parent, const LogEdit& log);

}  // namespace spiegel
