// The worksheet's PDF on the default printer, or in a file the user chooses.
#pragma once

#include <string>

class QWidget;

namespace spiegel {

// As "Log drucken": printer failures raise PrinterError; a failure while sending beeps and
// shows "Fehler bei der Druckausgabe!".
void PrintWorksheet(const std::string& pdf, QWidget* parent);

// Asks for a file name ending in .pdf and writes the whole document or leaves the old file;
// a failure is shown in a message box.
void SaveWorksheetAs(const std::string& pdf, QWidget* parent);

}  // namespace spiegel
