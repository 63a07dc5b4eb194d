// The options dialog: vertex, mirror length and thickness, eye and point. The texts it takes are
// the program's option texts, one entry of its history.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "program.h"
#include "scene_options.h"

namespace spiegel {

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  OptionsDialog(QWidget* owner, Program& program);

  // The eight fields in the order they are read (eScheitelX .. ePunktY).
  const std::array<QLineEdit*, 8>& fields() const { return fields_; }
  QLineEdit* field(const char* name) const;
  QPushButton* okButton() const { return okButton_; }
  // The fields' texts as typed, in the same order.
  OptionTexts texts() const;
  void setTexts(const OptionTexts& texts);

  // Every way out asks here: true when all eight fields read and the scene took them; the
  // program then holds the texts, committed to its history.
  bool acceptFields();

  void accept() override;
  void reject() override;  // the close box
  void setVisible(bool visible) override;

 signals:
  // The program took the fields' texts.
  void textsTaken();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void centreOnScreen();

  Program& program_;
  std::array<QLineEdit*, 8> fields_{};
  QPushButton* okButton_;
};

}  // namespace spiegel
