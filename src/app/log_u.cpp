#include "log_u.h"

#include <QVBoxLayout>

namespace spiegel {

TForm2::TForm2(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setObjectName("Form2");
  setWindowTitle("Log");
  setFixedSize(273, 397);
  move(192, 107);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  reLog_ = new LogEdit(this);
  layout->addWidget(reLog_);
  // Lay out now: the log wraps at its width even while the window has never been shown.
  layout->activate();
}

}  // namespace spiegel
