/*
 * Joins two arrow buttons and an edit field to one integer position. Arrow clicks and the Up and
 * Down keys, caught by an event filter on the field, go through step() and setValue(), which
 * rewrites the field. Typed text moves the position but is left as the user wrote it.
 */
#include "up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "count_text.h"

namespace spiegel {

namespace {

QToolButton* Arrow(Qt::ArrowType type, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(type);
  button->setFocusPolicy(Qt::NoFocus);  // clicking an arrow leaves the focus where it is
  button->setAutoRepeat(true);
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  return button;
}

}  // namespace

UpDown::UpDown(QLineEdit* buddy, int maximum, QWidget* parent)
    : QWidget(parent), buddy_(buddy), maximum_(maximum) {
  setFocusPolicy(Qt::NoFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  up_ = Arrow(Qt::UpArrow, this);
  down_ = Arrow(Qt::DownArrow, this);
  column->addWidget(up_);
  column->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, [this] { step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
  // textEdited is silent for setText(), so setValue() does not come back through takeTypedText().
  connect(buddy_, &QLineEdit::textEdited, this, &UpDown::takeTypedText);
  buddy_->installEventFilter(this);
  // Takes over the field's initial number without a signal; unreadable text leaves the position at
  // 0.
  if (const auto typed = ReadReflectionCount(buddy_->text().toStdString())) position_ = *typed;
}

// The field is rewritten even if the position stays, which replaces unreadable text; the signal
// needs a real change. With a maximum of 10, 15 becomes 10.
void UpDown::setValue(int value) {
  value = std::clamp(value, 0, maximum_);
  buddy_->setText(QString::number(value));
  if (value == position_) return;
  position_ = value;
  emit valueChanged(position_);
}

// From the last valid position; at either end nothing happens, the field included.
void UpDown::step(int delta) {
  const int target = position_ + delta;
  if (target < 0 || target > maximum_) return;
  setValue(target);
  emit stepped(position_);
}

void UpDown::takeTypedText(const QString& text) {
  const auto typed = ReadReflectionCount(text.toStdString());
  if (!typed || *typed == position_) return;
  position_ = *typed;
  emit valueChanged(position_);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      step(key == Qt::Key_Up ? 1 : -1);
      // True keeps the arrow key from the field itself; other keys pass on.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace spiegel
