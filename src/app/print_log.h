// "Log drucken": every log line, as the control shows it, in one job on the default printer.
#pragma once

#include "log_lines.h"

class QWidget;

namespace spiegel {

// Printer failures raise PrinterError (shown by the error handler); a failure while the pages
// are sent beeps and shows "Fehler bei der Druckausgabe!". The log is never changed.
void PrintLog(const LogLines& log, QWidget* parent);

}  // namespace spiegel
