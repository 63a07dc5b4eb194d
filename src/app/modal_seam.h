// Every modal dialog and message box runs through here, so tests can answer them instead of
// blocking on an event loop.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace spiegel {

// Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
using ModalRunner = std::function<int(QDialog&)>;

int ExecModal(QDialog& dialog);

// A modal box with the text and an OK button.
void ShowMessageBox(QWidget* parent, const QString& text);

// Replaces the runner (tests); returns the previous one. An empty runner restores exec().
ModalRunner SetModalRunner(ModalRunner runner);

}  // namespace spiegel

namespace spiegel {

// The system beep; tests may count it instead.
void SystemBeep();
std::function<void()> SetBeeper(std::function<void()> beeper);

}  // namespace spiegel
