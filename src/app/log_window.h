// The log window: a window of its own whose only control is the log.
#pragma once

#include <QWidget>

#include "log_edit.h"

namespace spiegel {

class LogWindow : public QWidget {
  Q_OBJECT

 public:
  LogWindow();

  LogEdit& logEdit() { return *edit_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  LogEdit* edit_;
};

}  // namespace spiegel
