#include "log_window.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "log_file.h"

namespace spiegel {

// A window of its own: neither kept above the main window nor tied to it, so a click on the
// main window brings that to the front. Fixed size, a title and a close box.
LogWindow::LogWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("Form2");
  setWindowTitle("Log");
  setFixedSize(273, 397);
  move(192, 107);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  edit_ = new LogEdit(this);
  layout->addWidget(edit_);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  QAction* save = menu->addMenu("&Datei")->addAction("Log &speichern unter…");
  save->setObjectName("LogSpeichern2");
  connect(save, &QAction::triggered, this, [this] { SaveLogAs(this, *edit_); });
  // Lay out now: the log wraps at its width even while the window has never been shown.
  layout->activate();
}

// Escape closes it, as it closes the step panel; the log's text passes Escape on to here.
void LogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace spiegel
