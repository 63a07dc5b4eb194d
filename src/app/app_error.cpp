/*
 * Runs a handler and shows the text of a std::exception leaving it, read as UTF-8.
 */
#include "app_error.h"

#include <exception>

#include "modal_seam.h"

namespace spiegel {

void HandleErrors(QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowMessageBox(parent, QString::fromUtf8(e.what()));
  }
}

}  // namespace spiegel
