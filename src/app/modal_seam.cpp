/*
 * Routes each dialog, message box and beep through a replaceable function held in a function-local
 * static, which starts out empty. With nothing installed, the real Qt call runs. ShowMessageBox
 * goes through ExecModal, so one installed runner answers message boxes too.
 */
#include "modal_seam.h"

#include <QDialog>
#include <QMessageBox>

namespace spiegel {

namespace {
ModalRunner& Runner() {
  static ModalRunner runner;
  return runner;
}
}  // namespace

int ExecModal(QDialog& dialog) {
  return Runner() ? Runner()(dialog) : dialog.exec();
}

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Spiegelung"), text, QMessageBox::Ok, parent);
  ExecModal(box);
}

ModalRunner SetModalRunner(ModalRunner runner) {
  // Moving out leaves the slot in an unspecified state, so the next line must assign it even when
  // the new runner is empty.
  ModalRunner previous = std::move(Runner());
  Runner() = std::move(runner);
  return previous;
}

}  // namespace spiegel

#include <QApplication>

namespace spiegel {

namespace {
std::function<void()>& Beeper() {
  static std::function<void()> beeper;
  return beeper;
}
}  // namespace

void SystemBeep() {
  if (Beeper()) {
    Beeper()();
  } else {
    QApplication::beep();
  }
}

std::function<void()> SetBeeper(std::function<void()> beeper) {
  std::function<void()> previous = std::move(Beeper());
  Beeper() = std::move(beeper);
  return previous;
}

}  // namespace spiegel
