#include "handles.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "checked_math.h"
#include "errors.h"

namespace spiegel {

namespace {

// In doubles, which every platform computes alike, so both front ends grab the same handle.
struct Spot {
  double x, y;  // picture pixels
  double radius;
};

bool Grabs(const Spot& spot, int px, int py) {
  const double dx = px - spot.x, dy = py - spot.y;
  const double reach = spot.radius + kGrabPixels;
  return dx * dx + dy * dy <= reach * reach;
}

// Where the picture draws a marker: at the rounded point, ten world units wide.
Spot MarkerSpot(const ViewTransform& view, double x, double y) {
  const std::int32_t cx = RoundToInt32(x), cy = RoundToInt32(y);
  return {static_cast<double>(view.ToScreenX(cx)), static_cast<double>(view.ToScreenY(cy)),
          5.0 * view.scale};
}

Spot PointSpot(const ViewTransform& view, Point p) {
  return {static_cast<double>(view.ToScreenX(p.x)), static_cast<double>(view.ToScreenY(p.y)), 0};
}

// A handle drawn outside the 32-bit picture range cannot be under the pointer.
template <typename MakeSpot>
bool GrabsIfReachable(MakeSpot make, int px, int py) {
  try {
    return Grabs(make(), px, py);
  } catch (const ArithmeticError&) {
    return false;
  }
}

// How far the pixel lies outside the spot; nothing when the spot is out of the picture's range.
template <typename MakeSpot>
std::optional<double> GapIfReachable(MakeSpot make, int px, int py) {
  try {
    const Spot spot = make();
    return std::max(0.0, std::hypot(px - spot.x, py - spot.y) - spot.radius);
  } catch (const ArithmeticError&) {
    return std::nullopt;
  }
}

}  // namespace

Handle HandleNear(const Scene& scene, const ViewTransform& view, int px, int py, int reach) {
  const std::optional<double> gaps[] = {
      GapIfReachable([&] { return MarkerSpot(view, scene.PunktX, scene.PunktY); }, px, py),
      GapIfReachable([&] { return MarkerSpot(view, scene.AugeX, scene.AugeY); }, px, py),
      GapIfReachable([&] { return PointSpot(view, SecondMirrorEnd(scene)); }, px, py),
      GapIfReachable(
          [&] {
            return PointSpot(view, {scene.ScheitelX, scene.ScheitelY});
          },
          px, py),
  };
  constexpr Handle kDrawnLastFirst[] = {Handle::Punkt, Handle::Auge, Handle::MirrorEnd,
                                        Handle::Scheitel};
  Handle nearest = Handle::None;
  double best = reach;
  for (std::size_t i = 0; i < std::size(gaps); ++i) {
    // Strictly nearer only: of two equally near, the one drawn last stays.
    if (gaps[i] && (*gaps[i] < best || (nearest == Handle::None && *gaps[i] <= best))) {
      nearest = kDrawnLastFirst[i];
      best = *gaps[i];
    }
  }
  return nearest;
}

Handle HandleAt(const Scene& scene, const ViewTransform& view, int px, int py) {
  if (GrabsIfReachable([&] { return MarkerSpot(view, scene.PunktX, scene.PunktY); }, px, py)) {
    return Handle::Punkt;
  }
  if (GrabsIfReachable([&] { return MarkerSpot(view, scene.AugeX, scene.AugeY); }, px, py)) {
    return Handle::Auge;
  }
  // The second mirror's body runs from the vertex to its far end: the end is drawn after it.
  if (GrabsIfReachable([&] { return PointSpot(view, SecondMirrorEnd(scene)); }, px, py)) {
    return Handle::MirrorEnd;
  }
  if (GrabsIfReachable(
          [&] {
            return PointSpot(view, {scene.ScheitelX, scene.ScheitelY});
          },
          px, py)) {
    return Handle::Scheitel;
  }
  return Handle::None;
}

Handle HandleGrabbed(const Scene& scene, const ViewTransform& view, int px, int py,
                     Pointer pointer) {
  switch (pointer) {
    case Pointer::Pen:
      return HandleNear(scene, view, px, py, kPenReachPixels);
    case Pointer::Finger:
      return HandleNear(scene, view, px, py, kTouchReachPixels);
    case Pointer::Mouse:
      break;
  }
  return HandleAt(scene, view, px, py);
}

std::optional<FieldPair> FieldsOf(Handle handle) {
  switch (handle) {
    case Handle::Scheitel:
      return FieldPair{0, 1};
    case Handle::Auge:
      return FieldPair{4, 5};
    case Handle::Punkt:
      return FieldPair{6, 7};
    case Handle::None:
    case Handle::MirrorEnd:
      break;
  }
  return std::nullopt;
}

std::int32_t DraggedValue(double start, int travelPixels, double scale) {
  return RoundToInt32(start + Divide(travelPixels, scale));
}

std::optional<double> AngleAt(const Scene& scene, const ViewTransform& view, int px, int py,
                              bool tenths) {
  // The pointer's world position, unrounded: the inverse of the view transform.
  const Extended cx = view.width / 2, cy = view.height / 2;
  const Extended wx = Divide(Extended(px) - cx, view.scale) + (cx - view.x0);
  const Extended wy = Divide(Extended(py) - cy, view.scale) + (cy - view.y0);
  const double dx = ToDouble(wx - scene.ScheitelX);
  const double dy = ToDouble(scene.ScheitelY - wy);  // y grows downwards
  if (dx == 0 && dy == 0) return std::nullopt;
  const double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
  const double steps = tenths ? 10 : 1;
  double snapped = std::nearbyint(degrees * steps);
  if (snapped <= -180 * steps) snapped += 360 * steps;  // -180 and 180 are the same direction
  // Divided as doubles, so the value equals what its text reads back as.
  return static_cast<double>(snapped) / (tenths ? 10.0 : 1.0);
}

std::string DraggedValueText(double value, const NumberLocale& locale) {
  return UpToTwoDecimals(value, locale.decimalSeparator);
}

}  // namespace spiegel
