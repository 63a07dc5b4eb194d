// The options dialog: vertex, mirror length and thickness, eye and point.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "scene_options.h"

namespace spiegel {

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  OptionsDialog(QWidget* owner, Scene& scene);

  // The eight fields in the order they are read (eScheitelX .. ePunktY).
  const std::array<QLineEdit*, 8>& fields() const { return fields_; }
  QLineEdit* field(const char* name) const;
  QPushButton* okButton() const { return okButton_; }
  // The fields' texts as typed, in the same order.
  OptionTexts texts() const;
  void setTexts(const OptionTexts& texts);

  // Every way out asks here: true when all eight fields read and the scene took them.
  bool acceptFields();

  void accept() override;
  void reject() override;  // the close box
  void setVisible(bool visible) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void centreOnScreen();

  Scene& scene_;
  std::array<QLineEdit*, 8> fields_{};
  QPushButton* okButton_;
};

}  // namespace spiegel
