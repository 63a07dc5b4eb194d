// The core's small ports, served by Qt widgets.
#pragma once

#include <QLocale>

#include "modal_seam.h"
#include "number_text.h"
#include "ui_ports.h"

namespace spiegel {

class BoxMessages : public MessageSink {
 public:
  explicit BoxMessages(QWidget* parent) : parent_(parent) {}
  void ShowMessage(std::string_view text) override {
    ShowMessageBox(parent_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }

 private:
  QWidget* parent_;
};

// Number texts follow the user's locale.
inline NumberLocale CurrentNumberLocale() {
  return NumberLocale{QLocale().decimalPoint().toStdString()};
}

}  // namespace spiegel
