#include "figure_drag.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWheelEvent>
#include <array>

#include "app_error.h"
#include "construction_run.h"
#include "errors.h"
#include "main_window.h"
#include "options_dialog.h"
#include "picture_box.h"
#include "picture_only.h"
#include "qt_ports.h"
#include "scene_options.h"

namespace spiegel {

namespace {

// While the pointer moves nobody is asked anything: a failure just keeps the last picture.
class QuietField : public TextField {
 public:
  explicit QuietField(const QLineEdit* edit) : edit_(edit) {}
  std::string Text() const override { return edit_->text().toStdString(); }
  void SetFocus() override {}

 private:
  const QLineEdit* edit_;
};

class QuietMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view) override { refused = true; }
  bool refused = false;
};

// Sets the field to the value's text; true when that changed it.
bool ShowValue(QLineEdit* field, double value) {
  const QString text = QString::fromStdString(DraggedValueText(value, CurrentNumberLocale()));
  if (field->text() == text) return false;
  field->setText(text);
  return true;
}

constexpr int kWheelStep = 120;  // one notch of a common wheel

}  // namespace

FigureDrag::FigureDrag(MainWindow& form, Scene& scene)
    : QObject(&form), form_(form), picture_(form.picture()), scene_(scene) {
  picture_->installEventFilter(this);
}

bool FigureDrag::drawLive() {
  QuietField angle(form_.eWinkel());
  QuietMessages quiet;
  const NumberLocale locale = CurrentNumberLocale();
  const PathChoice choice = form_.rgItem(1)->isChecked() ? PathChoice::Single : PathChoice::All;
  const RunInputs inputs{angle, form_.reflectionCount(), form_.cbvirtPkt()->isChecked(), choice,
                         form_.palette()};
  const bool auxiliaryLines = form_.cbHilfslinien()->isChecked();
  const ViewTransform view = form_.view();
  try {
    return form_.picture()->PaintIfComplete([&](Canvas& canvas) {
      Drawing drawing(canvas, view, scene_);
      drawing.SetAuxiliaryLines(auxiliaryLines);
      PictureOnly output(drawing);
      RunConstruction(scene_, inputs, locale, quiet, output);
      return !quiet.refused;
    });
  } catch (const Error&) {
    return false;
  }
}

bool FigureDrag::eventFilter(QObject* watched, QEvent* event) {
  // Compared with the pointer kept at the start: while the window is being destroyed, it is
  // no longer a MainWindow, and its children's last events still pass through here.
  if (watched != picture_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // the second press of a quick double click
      Press(static_cast<QMouseEvent&>(*event));
      break;
    case QEvent::MouseMove:
      Move(static_cast<QMouseEvent&>(*event));
      break;
    case QEvent::MouseButtonRelease:
      Release(static_cast<QMouseEvent&>(*event));
      break;
    case QEvent::Wheel:
      Wheel(static_cast<QWheelEvent&>(*event));
      return true;
    case QEvent::KeyPress:
      return Key(static_cast<QKeyEvent&>(*event));
    default:
      break;
  }
  return false;  // the picture still sees the mouse, for the read-out and the focus
}

void FigureDrag::Press(const QMouseEvent& event) {
  const QPoint pos = event.position().toPoint();
  if (drag_) {
    if (event.buttons() & drag_->button) return;  // another button during the drag
    Finish(pos);                                  // the release went elsewhere
  }
  const ViewTransform view = form_.view();
  Handle handle = Handle::None;
  if (event.button() == Qt::LeftButton) {
    if (form_.picture()->showsFigure()) handle = HandleAt(scene_, view, pos.x(), pos.y());
  } else if (event.button() != Qt::MiddleButton) {
    return;
  }
  Drag drag{handle, pos, event.button(), double(view.x0), double(view.y0), view.scale};
  if (const auto fields = FieldsOf(handle)) {
    drag.startX = scene_.*kOptionFields[fields->x].scalar;
    drag.startY = scene_.*kOptionFields[fields->y].scalar;
  }
  drag_ = drag;
  form_.picture()->setCursor(Qt::ClosedHandCursor);
}

void FigureDrag::Move(const QMouseEvent& event) {
  const QPoint pos = event.position().toPoint();
  if (drag_ && !(event.buttons() & drag_->button)) Finish(pos);  // the release went elsewhere
  if (!drag_) {
    ShowCursorAt(pos);
    return;
  }
  try {
    if (FollowPointer(pos, event.modifiers() & Qt::ShiftModifier)) {
      drag_->changed = true;
      drawLive();
    }
  } catch (const Error&) {
    // Beyond the representable range: the values stay at the last position that fitted.
  }
}

// Moves the dragged thing to the pointer; true when a value changed.
bool FigureDrag::FollowPointer(QPoint pos, bool tenths) {
  const Drag& d = *drag_;
  const QPoint travel = pos - d.press;
  if (d.handle == Handle::None) {
    const ViewTransform view = form_.view();
    const std::int32_t x0 = DraggedValue(d.startX, travel.x(), d.scale);
    const std::int32_t y0 = DraggedValue(d.startY, travel.y(), d.scale);
    if (x0 == view.x0 && y0 == view.y0) return false;
    form_.setPan(x0, y0);
    return true;
  }
  if (d.handle == Handle::MirrorEnd) {
    const auto angle = AngleAt(scene_, form_.view(), pos.x(), pos.y(), tenths);
    return angle && ShowValue(form_.eWinkel(), *angle);
  }
  const FieldPair fields = *FieldsOf(d.handle);
  const std::int32_t x = DraggedValue(d.startX, travel.x(), d.scale);
  const std::int32_t y = DraggedValue(d.startY, travel.y(), d.scale);
  const auto& edits = form_.options().fields();
  const bool changedX = ShowValue(edits[fields.x], x);
  const bool changedY = ShowValue(edits[fields.y], y);
  if (!changedX && !changedY) return false;
  ApplyOptionFields();
  return true;
}

// The scene takes the fields' texts as when the options dialog closes with OK.
void FigureDrag::ApplyOptionFields() {
  const auto& edits = form_.options().fields();
  std::array<QuietField, 8> adapters{
      QuietField(edits[0]), QuietField(edits[1]), QuietField(edits[2]), QuietField(edits[3]),
      QuietField(edits[4]), QuietField(edits[5]), QuietField(edits[6]), QuietField(edits[7])};
  std::array<TextField*, 8> pointers;
  for (std::size_t i = 0; i < adapters.size(); ++i) pointers[i] = &adapters[i];
  QuietMessages quiet;
  AcceptOptionFields(scene_, pointers, CurrentNumberLocale(), quiet);
}

void FigureDrag::Release(const QMouseEvent& event) {
  if (drag_ && event.button() == drag_->button) Finish(event.position().toPoint());
}

void FigureDrag::Finish(QPoint pos) {
  const bool changed = drag_->changed;
  drag_.reset();
  ShowCursorAt(pos);
  // One ordinary run for the whole drag: the log, and the one message if it fails.
  if (changed) HandleErrors(&form_, [this] { form_.drawConstruction(); });
}

void FigureDrag::ShowCursorAt(QPoint pos) {
  PictureBox* picture = form_.picture();
  if (picture->showsFigure() && HandleAt(scene_, form_.view(), pos.x(), pos.y()) != Handle::None) {
    picture->setCursor(Qt::OpenHandCursor);
  } else {
    picture->unsetCursor();
  }
}

bool FigureDrag::Key(const QKeyEvent& event) {
  void (MainWindow::*step)() = nullptr;
  switch (event.key()) {
    case Qt::Key_Up:
      step = &MainWindow::panUp;
      break;
    case Qt::Key_Down:
      step = &MainWindow::panDown;
      break;
    case Qt::Key_Left:
      step = &MainWindow::panLeft;
      break;
    case Qt::Key_Right:
      step = &MainWindow::panRight;
      break;
    case Qt::Key_Plus:
      step = &MainWindow::zoomIn;
      break;
    case Qt::Key_Minus:
      step = &MainWindow::zoomOut;
      break;
    default:
      return false;
  }
  if (!drag_) Guarded(&form_, step)();  // during a drag the pointer alone moves the figure
  return true;
}

// Each notch is one zoom step, as a click on the zoom buttons.
void FigureDrag::Wheel(const QWheelEvent& event) {
  if (drag_) return;
  wheelRest_ += event.angleDelta().y();
  while (wheelRest_ >= kWheelStep) {
    wheelRest_ -= kWheelStep;
    Guarded(&form_, &MainWindow::zoomIn)();
  }
  while (wheelRest_ <= -kWheelStep) {
    wheelRest_ += kWheelStep;
    Guarded(&form_, &MainWindow::zoomOut)();
  }
}

}  // namespace spiegel
