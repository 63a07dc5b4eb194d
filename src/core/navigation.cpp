#include "navigation.h"

#include "checked_math.h"

namespace spiegel {

namespace {
// 1.2 as the nearest extended value, like the intermediates.
Extended ZoomFactor() {
  static const Extended factor = ExtendedFromBits(false, 0x3FFF, 0x9999'9999'9999'999A);
  return factor;
}
}  // namespace

int ApplyNavStep(ViewTransform& view, NavStep step) {
  switch (step) {
    case NavStep::Up:
      view.y0 = AddInt32(view.y0, -kPanStep);
      return 1;
    case NavStep::Down:
      view.y0 = AddInt32(view.y0, kPanStep);
      return 1;
    case NavStep::Left:
      view.x0 = AddInt32(view.x0, -kPanStep);
      return 0;
    case NavStep::Right:
      view.x0 = AddInt32(view.x0, kPanStep);
      return 0;
    case NavStep::ZoomIn:
      view.scale = ToDouble(view.scale * ZoomFactor());
      return 2;
    case NavStep::ZoomOut:
      view.scale = ToDouble(view.scale / ZoomFactor());
      return 2;
  }
  return 2;
}

std::string StatusPanelText(int panel, const ViewTransform& view, const NumberLocale& locale) {
  switch (panel) {
    case 0:
      return "x0: " + std::to_string(view.x0);
    case 1:
      return "y0: " + std::to_string(view.y0);
    default:
      return "scale: " + TwoDecimals(view.scale, locale.decimalSeparator);
  }
}

std::string MouseReadout(const ViewTransform& view, double px, double py) {
  return "(" + std::to_string(view.ToWorldX(px)) + ";" + std::to_string(view.ToWorldY(py)) + ")";
}

}  // namespace spiegel
