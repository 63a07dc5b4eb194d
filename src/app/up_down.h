// An up-down control joined to an edit field: two arrows that step a position kept in step with
// the field's number. Typed text sets the position only when it is a valid count; the arrows and
// the Up and Down keys in the field step from the last valid position.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace spiegel {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(QLineEdit* buddy, int maximum, QWidget* parent);

  int value() const { return position_; }
  // Sets the position and writes it into the field.
  void setValue(int value);

  QToolButton* upArrow() const { return up_; }
  QToolButton* downArrow() const { return down_; }

 signals:
  // An arrow or arrow key changed the position.
  void stepped(int value);
  // The position changed, by a step or by a valid typed count.
  void valueChanged(int value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void step(int delta);
  void takeTypedText(const QString& text);

  QLineEdit* buddy_;
  QToolButton* up_;
  QToolButton* down_;
  int maximum_;
  int position_ = 0;
};

}  // namespace spiegel
