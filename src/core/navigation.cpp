/*
 * Changes a view by single pan or zoom steps and writes the texts that report it. The starting
 * view is found with the same zoom step the user triggers, so its scale is one that the buttons
 * reach from 1.
 */
#include "navigation.h"

#include <utility>

#include <cmath>

#include "checked_math.h"

namespace spiegel {

namespace {
// 1.2 as the nearest extended value, like the intermediates.
Extended ZoomFactor() {
  static const Extended factor = ExtendedFromBits(false, 0x3FFF, 0x9999'9999'9999'999A);
  return factor;
}
}  // namespace

// Pans move the origin by whole picture steps whatever the scale, and zooms leave the origin
// alone. The new value is computed before it is assigned, so an overflow error leaves the view as
// it was.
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

ViewTransform StartingView(int width, int height) {
  ViewTransform view{1.0, 0, 0, width, height};
  // No positive scale fits an empty picture, so the shrinking loop below must not start.
  if (width <= 0 || height <= 0) return view;
  const auto fits = [&](double scale) {
    return scale * kDesktopPictureWidth <= width && scale * kDesktopPictureHeight <= height;
  };
  while (!fits(view.scale)) ApplyNavStep(view, NavStep::ZoomOut);
  // Steps a copy first and keeps its scale only if it still fits. A picture of 1030 × 782 ends at
  // 1.728 (1.2 three times), since 2.0736 would need about 1068 pixels of width.
  for (ViewTransform larger = view; ApplyNavStep(larger, NavStep::ZoomIn), fits(larger.scale);) {
    view.scale = larger.scale;
  }
  // The picture's centre shows the desktop area's centre; the zoom keeps the centre in place.
  view.x0 = static_cast<std::int32_t>(std::lround((width - kDesktopPictureWidth) / 2.0));
  // Halves round away from zero: a height of 782 gives 195.5, so y0 becomes 196.
  view.y0 = static_cast<std::int32_t>(std::lround((height - kDesktopPictureHeight) / 2.0));
  return view;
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

std::optional<NavStep> NavStepFromName(std::string_view name) {
  constexpr std::pair<std::string_view, NavStep> kNames[] = {
      {"oben", NavStep::Up},
      {"unten", NavStep::Down},
      {"links", NavStep::Left},
      {"rechts", NavStep::Right},
      {"vergroessern", NavStep::ZoomIn},
      {"verkleinern", NavStep::ZoomOut},
  };
  // The match is exact, including case, so "Oben" and an empty name give nothing.
  for (const auto& [word, step] : kNames) {
    if (word == name) return step;
  }
  return std::nullopt;
}

}  // namespace spiegel
