// A drag on the picture, the one rule both editions follow: the press keeps what it grabbed and
// the values at that moment; every pointer move sets the run value from the pointer's travel,
// and the controls only show what changed.
#pragma once

#include "construction_run.h"
#include "handles.h"

namespace spiegel {

struct FigureDragStart {
  Handle handle = Handle::None;  // None: the picture itself, for a pan
  int pressX = 0, pressY = 0;
  double startX = 0, startY = 0;  // the dragged point's values, or the pan, at the press
  double scale = 1;               // the view's scale at the press
};

FigureDragStart StartFigureDrag(const RunSettings& run, Handle handle, int px, int py);

// What a pointer move changed in the run value.
enum class DragChange { None, Pan, Angle, Point };

// Takes what the drag holds to the pointer at (px, py) of the picture that `view` shows: the
// pan, the angle text (as the angle field writes it, to tenths with `tenths`) or a point's two
// option values with the scene's derived values. A value beyond the 32-bit range raises the
// overflow error before anything changes.
DragChange FollowPointer(RunSettings& run, const ViewTransform& view, const FigureDragStart& drag,
                         int px, int py, bool tenths, const NumberLocale& locale);

}  // namespace spiegel
