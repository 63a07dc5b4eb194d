// Dragging on the picture and the live picture that follows it: the desktop's rules from the
// core's handles, on this program's scene, option texts and view.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "construction_run.h"
#include "errors.h"
#include "web_program.h"

namespace spiegel {

Handle WebProgram::BeginDrag(int px, int py, Pointer pointer, bool showsFigure) {
  const Handle handle =
      showsFigure ? HandleGrabbed(run_.scene, run_.view, px, py, pointer) : Handle::None;
  ActiveDrag drag{handle, px, py, double(run_.view.x0), double(run_.view.y0)};
  if (const auto fields = FieldsOf(handle)) {
    drag.startX = run_.scene.*kOptionFields[fields->x].scalar;
    drag.startY = run_.scene.*kOptionFields[fields->y].scalar;
  }
  drag_ = drag;
  return handle;
}

DragStep WebProgram::MoveDrag(int px, int py, bool tenths) {
  DragStep step;
  if (!drag_) return step;
  const ActiveDrag& d = *drag_;
  try {
    if (d.handle == Handle::MirrorEnd) {
      if (const auto angle = spiegel::AngleAt(run_.scene, run_.view, px, py, tenths)) {
        step.winkel = DraggedValueText(*angle, locale_);
        step.changed = true;  // the page compares with the field's text
      }
      return step;
    }
    const std::int32_t x = spiegel::DraggedValue(d.startX, px - d.pressX, run_.view.scale);
    const std::int32_t y = spiegel::DraggedValue(d.startY, py - d.pressY, run_.view.scale);
    if (d.handle == Handle::None) {
      step.changed = x != run_.view.x0 || y != run_.view.y0;
      run_.view.x0 = x;
      run_.view.y0 = y;
      return step;
    }
    // The values change; their fields' texts are written from them for the user to see.
    const FieldPair fields = *FieldsOf(d.handle);
    double& valueX = run_.scene.*kOptionFields[fields.x].scalar;
    double& valueY = run_.scene.*kOptionFields[fields.y].scalar;
    if (valueX == x && valueY == y) return step;
    valueX = x;
    valueY = y;
    ApplySceneValues(run_.scene);
    optionTexts_[fields.x] = DraggedValueText(x, locale_);
    optionTexts_[fields.y] = DraggedValueText(y, locale_);
    step.changed = true;
  } catch (const Error&) {
    // Beyond the representable range: the values stay at the last position that fitted.
  }
  return step;
}

std::optional<std::vector<std::string>> WebProgram::DrawLive(const RunControls& controls) {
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
  return ops;
}

}  // namespace spiegel
