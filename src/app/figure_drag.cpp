#include "figure_drag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <string>

#include "app_error.h"
#include "errors.h"
#include "picture_box.h"
#include "qt_ports.h"
#include "scene_options.h"

namespace spiegel {

namespace {

constexpr int kWheelStep = 120;  // one notch of a common wheel

}  // namespace

FigureDrag::FigureDrag(QWidget& window, DragHost& host, PictureBox& picture)
    : QObject(&window), window_(window), host_(host), picture_(&picture) {
  picture_->installEventFilter(this);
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
  drag_ = Drag{StartFigureDrag(host_.readControls(), handle, pos.x(), pos.y()), event.button()};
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
  RunSettings& run = host_.run();
  const FigureDragStart& start = drag_->start;
  switch (
      FollowPointer(run, host_.view(), start, pos.x(), pos.y(), tenths, CurrentNumberLocale())) {
    case DragChange::None:
      return false;
    case DragChange::Pan:
      host_.setPan(run.view.x0, run.view.y0);
      return true;
    case DragChange::Angle:
      host_.showAngle();
      return true;
    case DragChange::Point: {
      const FieldPair fields = *FieldsOf(start.handle);
      host_.showOptionValue(fields.x);
      host_.showOptionValue(fields.y);
      return true;
    }
  }
  return false;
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

// Each notch is one zoom step of the zoom buttons, about the pointer: what lies under it
// stays there.
void FigureDrag::wheel(const QWheelEvent& event) {
  if (drag_) return;
  wheelRest_ += event.angleDelta().y();
  while (wheelRest_ >= kWheelStep) {
    wheelRest_ -= kWheelStep;
    zoomAt(NavStep::ZoomIn, event.position());
  }
  while (wheelRest_ <= -kWheelStep) {
    wheelRest_ += kWheelStep;
    zoomAt(NavStep::ZoomOut, event.position());
  }
}

void FigureDrag::zoomAt(NavStep step, QPointF at) {
  HandleErrors(&window_, [this, step, at] {
    ViewTransform view = host_.view();
    wheelAnchor_.Step(view, step, std::floor(at.x()), std::floor(at.y()));
    host_.zoomTo(view);
  });
}

}  // namespace spiegel
