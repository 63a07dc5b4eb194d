#include "figure_drag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <string>

#include "app_error.h"
#include "errors.h"
#include "picture_box.h"
#include "qt_ports.h"
#include "scene_options.h"

namespace spiegel {

namespace {

// While the pointer moves nobody is asked anything: a failure just keeps the last picture.
class QuietMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view) override {}
};

constexpr int kWheelStep = 120;  // one notch of a common wheel

}  // namespace

FigureDrag::FigureDrag(QWidget& window, DragHost& host, PictureBox& picture)
    : QObject(&window), window_(window), host_(host), picture_(&picture) {
  picture_->installEventFilter(this);
}

bool FigureDrag::drawLive() {
  RunSettings& run = host_.run();
  QuietMessages quiet;
  const NumberLocale locale = CurrentNumberLocale();
  try {
    return picture_->paintIfComplete(
        [&](Canvas& canvas) { return DrawConstruction(run, canvas, nullptr, locale, quiet); });
  } catch (const Error&) {
    return false;
  }
}

bool FigureDrag::eventFilter(QObject* watched, QEvent* event) {
  // Compared with the pointer kept at the start: while the window is being destroyed, it is
  // no longer the host, and its children's last events still pass through here.
  if (watched != picture_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // the second press of a quick double click
      press(static_cast<QMouseEvent&>(*event));
      break;
    case QEvent::MouseMove:
      move(static_cast<QMouseEvent&>(*event));
      break;
    case QEvent::MouseButtonRelease:
      release(static_cast<QMouseEvent&>(*event));
      break;
    case QEvent::Wheel:
      wheel(static_cast<QWheelEvent&>(*event));
      return true;
    case QEvent::KeyPress:
      return key(static_cast<QKeyEvent&>(*event));
    default:
      break;
  }
  return false;  // the picture still sees the mouse, for the read-out and the focus
}

void FigureDrag::press(const QMouseEvent& event) {
  const QPoint pos = event.position().toPoint();
  if (drag_) {
    if (event.buttons() & drag_->button) return;  // another button during the drag
    finish(pos);                                  // the release went elsewhere
  }
  const ViewTransform view = host_.view();
  Handle handle = Handle::None;
  if (event.button() == Qt::LeftButton) {
    if (picture_->showsFigure()) handle = HandleAt(host_.run().scene, view, pos.x(), pos.y());
  } else if (event.button() != Qt::MiddleButton) {
    return;
  }
  // From here on the drag changes the run value; the controls only show it.
  const Scene& scene = host_.readControls().scene;
  Drag drag{handle, pos, event.button(), double(view.x0), double(view.y0), view.scale};
  if (const auto fields = FieldsOf(handle)) {
    drag.startX = scene.*kOptionFields[fields->x].scalar;
    drag.startY = scene.*kOptionFields[fields->y].scalar;
  }
  drag_ = drag;
  picture_->setCursor(Qt::ClosedHandCursor);
}

void FigureDrag::move(const QMouseEvent& event) {
  const QPoint pos = event.position().toPoint();
  if (drag_ && !(event.buttons() & drag_->button)) finish(pos);  // the release went elsewhere
  if (!drag_) {
    showCursorAt(pos);
    return;
  }
  try {
    if (followPointer(pos, event.modifiers() & Qt::ShiftModifier)) {
      drag_->changed = true;
      drawLive();
    }
  } catch (const Error&) {
    // Beyond the representable range: the values stay at the last position that fitted.
  }
}

// Moves the dragged thing to the pointer; true when a value changed.
bool FigureDrag::followPointer(QPoint pos, bool tenths) {
  const Drag& d = *drag_;
  const QPoint travel = pos - d.press;
  RunSettings& run = host_.run();
  if (d.handle == Handle::None) {
    const std::int32_t x0 = DraggedValue(d.startX, travel.x(), d.scale);
    const std::int32_t y0 = DraggedValue(d.startY, travel.y(), d.scale);
    if (x0 == run.view.x0 && y0 == run.view.y0) return false;
    host_.setPan(x0, y0);
    return true;
  }
  if (d.handle == Handle::MirrorEnd) {
    const auto angle = AngleAt(run.scene, host_.view(), pos.x(), pos.y(), tenths);
    if (!angle) return false;
    std::string text = DraggedValueText(*angle, CurrentNumberLocale());
    if (text == run.angleText) return false;
    run.angleText = std::move(text);  // the run reads it as it reads the field
    host_.showAngle();
    return true;
  }
  const FieldPair fields = *FieldsOf(d.handle);
  const std::int32_t x = DraggedValue(d.startX, travel.x(), d.scale);
  const std::int32_t y = DraggedValue(d.startY, travel.y(), d.scale);
  const bool changedX = setOptionValue(fields.x, x);
  const bool changedY = setOptionValue(fields.y, y);
  if (!changedX && !changedY) return false;
  ApplySceneValues(run.scene);
  return true;
}

// Sets an option value of the scene, as the options dialog would take it, and has its field
// show it; true when that changed it.
bool FigureDrag::setOptionValue(std::size_t field, double value) {
  double& scalar = host_.run().scene.*kOptionFields[field].scalar;
  if (scalar == value) return false;
  scalar = value;
  host_.showOptionValue(field);
  return true;
}

void FigureDrag::release(const QMouseEvent& event) {
  if (drag_ && event.button() == drag_->button) finish(event.position().toPoint());
}

void FigureDrag::finish(QPoint pos) {
  const bool changed = drag_->changed;
  drag_.reset();
  showCursorAt(pos);
  // One ordinary run for the whole drag: the log, and the one message if it fails.
  if (changed) HandleErrors(&window_, [this] { host_.drawConstruction(); });
}

void FigureDrag::showCursorAt(QPoint pos) {
  if (picture_->showsFigure() &&
      HandleAt(host_.run().scene, host_.view(), pos.x(), pos.y()) != Handle::None) {
    picture_->setCursor(Qt::OpenHandCursor);
  } else {
    picture_->unsetCursor();
  }
}

void FigureDrag::guarded(NavStep step) {
  HandleErrors(&window_, [this, step] { host_.navigate(step); });
}

bool FigureDrag::key(const QKeyEvent& event) {
  NavStep step;
  switch (event.key()) {
    case Qt::Key_Up:
      step = NavStep::Up;
      break;
    case Qt::Key_Down:
      step = NavStep::Down;
      break;
    case Qt::Key_Left:
      step = NavStep::Left;
      break;
    case Qt::Key_Right:
      step = NavStep::Right;
      break;
    case Qt::Key_Plus:
      step = NavStep::ZoomIn;
      break;
    case Qt::Key_Minus:
      step = NavStep::ZoomOut;
      break;
    default:
      return false;
  }
  if (!drag_) guarded(step);  // during a drag the pointer alone moves the figure
  return true;
}

// Each notch is one zoom step, as a click on the zoom buttons.
void FigureDrag::wheel(const QWheelEvent& event) {
  if (drag_) return;
  wheelRest_ += event.angleDelta().y();
  while (wheelRest_ >= kWheelStep) {
    wheelRest_ -= kWheelStep;
    guarded(NavStep::ZoomIn);
  }
  while (wheelRest_ <= -kWheelStep) {
    wheelRest_ += kWheelStep;
    guarded(NavStep::ZoomOut);
  }
}

}  // namespace spiegel
