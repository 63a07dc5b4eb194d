#include "log_window.h"

#include <QVBoxLayout>

namespace spiegel {

LogWindow::LogWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setObjectName("Form2");
  setWindowTitle("Log");
  setFixedSize(273, 397);
  move(192, 107);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  edit_ = new LogEdit(this);
  layout->addWidget(edit_);
  // Lay out now: the log wraps at its width even while the window has never been shown.
  layout->activate();
}

}  // namespace spiegel
