// The log window `Form2`: a tool window whose only control is the log.
#pragma once

#include <QWidget>

#include "log_edit.h"

namespace spiegel {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* owner);

  LogEdit& reLog() { return *reLog_; }

 private:
  LogEdit* reLog_;
};

}  // namespace spiegel
