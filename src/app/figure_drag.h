// The figure under the mouse and the keys: dragging the handles (object point, eye, vertex,
// the second mirror's far end) and the picture itself, the wheel and the arrow and +/- keys.
// Every move changes the window's run value and redraws the whole construction from it without
// writing the log; the fields show the dragged values. The release makes one ordinary run, as
// "Zeichnen" does. The rules live in the core (handles.h).
#pragma once

#include <QObject>
#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "construction_run.h"
#include "figure_drag_rule.h"
#include "navigation.h"
#include "zoom_anchor.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace spiegel {

class PictureBox;

// What the drag asks of the window that shows the figure.
class DragHost {
 public:
  virtual ~DragHost() = default;
  // The controls read into the run value, which is returned.
  virtual RunSettings& readControls() = 0;
  // The run value as last read, with what the drag changed since.
  virtual RunSettings& run() = 0;
  // The run value's view with the picture area's current size.
  virtual ViewTransform view() const = 0;
  // The angle field shows the run value's angle text.
  virtual void showAngle() = 0;
  // Option field `field` (an index into kOptionFields) shows its scene value.
  virtual void showOptionValue(std::size_t field) = 0;
  virtual void setPan(std::int32_t x0, std::int32_t y0) = 0;  // with its status panels, no run
  virtual void navigate(NavStep step) = 0;                    // one step and a run
  virtual void zoomTo(const ViewTransform& view) = 0;         // its scale and pan, and a run
  virtual void drawConstruction() = 0;
  // The picture for the run value with no log and no message; a run that fails leaves the
  // last good picture. Returns whether the picture was redrawn.
  virtual bool drawLive() = 0;
};

class FigureDrag : public QObject {
  Q_OBJECT

 public:
  // `window` owns the drag and parents its message boxes; `picture` is the one it watches.
  FigureDrag(QWidget& window, DragHost& host, PictureBox& picture);

  bool dragging() const { return drag_.has_value(); }

  // A picture as one pointer move draws it (see DragHost::drawLive).
  bool drawLive() { return host_.drawLive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Drag {
    FigureDragStart start;
    Qt::MouseButton button;
    bool changed = false;
  };

  void press(const QMouseEvent& event);
  void move(const QMouseEvent& event);
  void release(const QMouseEvent& event);
  void finish(QPoint pos);
  bool key(const QKeyEvent& event);
  void wheel(const QWheelEvent& event);
  bool followPointer(QPoint pos, bool tenths);
  void showCursorAt(QPoint pos);
  void guarded(NavStep step);
  void zoomAt(NavStep step, QPointF at);

  QWidget& window_;
  DragHost& host_;
  PictureBox* picture_;
  std::optional<Drag> drag_;
  int wheelRest_ = 0;  // eighths of a degree not yet used by a zoom step
  ZoomAnchor wheelAnchor_;
};

}  // namespace spiegel
