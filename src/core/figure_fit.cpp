#include "figure_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "checked_math.h"
#include "drawing.h"
#include "errors.h"
#include "scene_file.h"

namespace spiegel {

namespace {

struct Box {
  double left = std::numeric_limits<double>::infinity(), top = left;
  double right = -left, bottom = -left;
  void Add(Point p, double around) {
    left = std::min(left, p.x - around), right = std::max(right, p.x + around);
    top = std::min(top, p.y - around), bottom = std::max(bottom, p.y + around);
  }
};

// The figure's extent in world units: what FittedView fits and FigureInView looks for.
Box FigureBox(const Scene& scene, std::span<const Point> images) {
  Box box;
  // The mirrors' bodies lie within their thickness around the lines they are drawn from.
  const double thickness = std::fabs(scene.Breite);
  for (const Point end : {scene.Scheitel, scene.A, SecondMirrorEnd(scene)}) box.Add(end, thickness);
  // The markers as large as thick lines draw them.
  box.Add(scene.Auge, kThickMarkerHalf);
  box.Add(scene.Punkt, kThickMarkerHalf);
  for (const Point image : images) box.Add(image, kThickMarkerHalf);
  if (!std::isfinite(box.right - box.left) || !std::isfinite(box.bottom - box.top)) {
    throw ArithmeticError(FpFault::Overflow);
  }
  return box;
}

}  // namespace

ViewTransform FittedView(const Scene& scene, std::span<const Point> images, int width, int height) {
  const Box box = FigureBox(scene, images);
  ViewTransform view{1.0, 0, 0, width, height};
  const double roomX = std::max(width - 2 * kFitMargin, 1);
  const double roomY = std::max(height - 2 * kFitMargin, 1);
  // Within the range a scene file keeps, so that a fitted view can be saved and opened again.
  view.scale = std::clamp(std::min(roomX / (box.right - box.left), roomY / (box.bottom - box.top)),
                          kMinSceneScale, kMaxSceneScale);
  // The box's centre at the picture's centre, about which the view zooms.
  view.x0 = RoundToInt32(Extended(width / 2) - (box.left + box.right) / 2);
  view.y0 = RoundToInt32(Extended(height / 2) - (box.top + box.bottom) / 2);
  return view;
}

bool FigureInView(const Scene& scene, std::span<const Point> images, const ViewTransform& view) {
  try {
    const Box box = FigureBox(scene, images);
    const std::int32_t x1 = view.ToScreenX(box.left), x2 = view.ToScreenX(box.right);
    const std::int32_t y1 = view.ToScreenY(box.top), y2 = view.ToScreenY(box.bottom);
    const std::int32_t left = std::min(x1, x2), right = std::max(x1, x2);
    const std::int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    return left >= 0 && top >= 0 && right < view.width && bottom < view.height;
  } catch (const ArithmeticError&) {
    return false;  // beyond the screen's range: far outside the picture
  }
}

}  // namespace spiegel
