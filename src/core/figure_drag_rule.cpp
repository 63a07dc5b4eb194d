/*
 * Turns pointer moves into new run settings. FollowPointer adds the whole travel since the press
 * to the values StartFigureDrag recorded, so rounding does not build up from move to move. Only
 * the mirror end's angle comes from the pointer's position itself.
 */
#include "figure_drag_rule.h"

#include "scene_options.h"

namespace spiegel {

FigureDragStart StartFigureDrag(const RunSettings& run, Handle handle, int px, int py) {
  FigureDragStart drag{handle, px, py, double(run.view.x0), double(run.view.y0), run.view.scale};
  if (const auto fields = FieldsOf(handle)) {
    drag.startX = run.scene.*kOptionFields[fields->x].scalar;
    drag.startY = run.scene.*kOptionFields[fields->y].scalar;
  }
  return drag;
}

DragChange FollowPointer(RunSettings& run, const ViewTransform& view, const FigureDragStart& drag,
                         int px, int py, bool tenths, const NumberLocale& locale) {
  if (drag.handle == Handle::MirrorEnd) {
    const auto angle = AngleAt(run.scene, view, px, py, tenths);
    if (!angle) return DragChange::None;
    std::string text = DraggedValueText(*angle, locale);
    if (text == run.controls.winkel) return DragChange::None;
    run.controls.winkel = std::move(text);  // the run reads it as it reads the field
    return DragChange::Angle;
  }
  // Both are computed before either is stored, so an overflow error leaves the run unchanged. A
  // start of 200 and 30 pixels of travel at scale 2 give 215.
  const std::int32_t x = DraggedValue(drag.startX, px - drag.pressX, drag.scale);
  const std::int32_t y = DraggedValue(drag.startY, py - drag.pressY, drag.scale);
  if (drag.handle == Handle::None) {
    if (x == run.view.x0 && y == run.view.y0) return DragChange::None;
    run.view.x0 = x;
    run.view.y0 = y;
    return DragChange::Pan;
  }
  // Only the three point handles get here, and FieldsOf has a pair for each.
  const FieldPair fields = *FieldsOf(drag.handle);
  double& valueX = run.scene.*kOptionFields[fields.x].scalar;
  double& valueY = run.scene.*kOptionFields[fields.y].scalar;
  if (valueX == x && valueY == y) return DragChange::None;
  valueX = x;
  valueY = y;
  ApplySceneValues(run.scene);
  return DragChange::Point;
}

}  // namespace spiegel
