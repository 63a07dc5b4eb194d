// The figure under the mouse and the keys: dragging the handles (object point, eye, vertex,
// the second mirror's far end) and the picture itself, the wheel and the arrow and +/- keys.
// Every move redraws the whole construction without writing the log; the release makes one
// ordinary run, as "Zeichnen" does. The rules live in the core (handles.h).
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

#include "handles.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace spiegel {

class MainWindow;
class PictureBox;

class FigureDrag : public QObject {
  Q_OBJECT

 public:
  FigureDrag(MainWindow& form, Scene& scene);

  bool dragging() const { return drag_.has_value(); }

  // Redraws the picture for the current values with no log and no message; a run that fails
  // leaves the last good picture. Returns whether the picture was redrawn.
  bool drawLive();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Drag {
    Handle handle;  // None: the picture pans
    QPoint press;
    Qt::MouseButton button;
    double startX, startY;  // the dragged point's values, or the pan, at the press
    double scale;
    bool changed = false;
  };

  void Press(const QMouseEvent& event);
  void Move(const QMouseEvent& event);
  void Release(const QMouseEvent& event);
  void Finish(QPoint pos);
  bool Key(const QKeyEvent& event);
  void Wheel(const QWheelEvent& event);
  bool FollowPointer(QPoint pos, bool tenths);
  void ApplyOptionFields();
  void ShowCursorAt(QPoint pos);

  MainWindow& form_;
  PictureBox* picture_;
  Scene& scene_;
  std::optional<Drag> drag_;
  int wheelRest_ = 0;  // eighths of a degree not yet used by a zoom step
};

}  // namespace spiegel
