// Dragging on the picture and the live picture that follows it: the desktop's rules from the
// core's handles, on this program's scene, option texts and view.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "construction_run.h"
#include "errors.h"
#include "program.h"

namespace spiegel {

Handle Program::BeginDrag(int px, int py, Pointer pointer, bool showsFigure,
                          const RunControls& controls) {
  run_ = WithControls(run_, controls);
  const Handle handle =
      showsFigure ? HandleGrabbed(run_.scene, run_.view, px, py, pointer) : Handle::None;
  drag_ = StartFigureDrag(run_, handle, px, py);
  return handle;
}

DragStep Program::MoveDrag(int px, int py, bool tenths) {
  DragStep step;
  if (!drag_) return step;
  try {
    switch (FollowPointer(run_, run_.view, *drag_, px, py, tenths, locale_)) {
      case DragChange::None:
        return step;
      case DragChange::Angle:
        step.winkel = run_.controls.winkel;
        break;
      case DragChange::Pan:
        break;
      case DragChange::Point: {
        // The options dialog's fields show the values.
        const FieldPair fields = *FieldsOf(drag_->handle);
        for (const std::size_t field : {fields.x, fields.y}) {
          optionTexts_[field] = DraggedValueText(run_.scene.*kOptionFields[field].scalar, locale_);
        }
        break;
      }
    }
    step.changed = true;
  } catch (const Error&) {
    // Beyond the representable range: the values stay at the last position that fitted.
  }
  return step;
}

std::optional<LiveResult> Program::DrawLive(const RunControls& controls) {
  // A canvas of its own that starts with the picture's pen: a refused run leaves the
  // picture's canvas and the page's pen as they were.
  std::vector<std::string> ops;
  RecordingCanvas liveCanvas(ops);
  liveCanvas.SetPen(canvas_.pen());
  RunSettings live = WithControls(run_, controls);
  // The steps follow the live picture (a new size of the picture draws the same run again).
  if (!results_.DrawLive(live, liveCanvas, locale_)) return std::nullopt;
  canvas_.SetPen(liveCanvas.pen());
  ops_.clear();
  return LiveResult{std::move(ops), ImageCount()};
}

}  // namespace spiegel
