/*
 * Turns the construction's world coordinates into canvas calls through the view transform; only
 * the clearing fill works in picture pixels. The canvas's pen and brush are shared state that
 * outlives each call: segments leave their pen set, markers take over the line style they find,
 * and markers and mirrors restore the pen colour but not the brush. The order of calls therefore
 * affects how later shapes look.
 */
#include "drawing.h"

#include <cmath>

#include "checked_math.h"

namespace spiegel {

PixelPoint Drawing::ToScreen(Extended x, Extended y) const {
  return {view_.ToScreenX(ToDouble(x)), view_.ToScreenY(ToDouble(y))};
}

void Drawing::ClearPicture() {
  canvas_.SetBrush({kWhite, BrushStyle::Solid});
  canvas_.FillRect(0, 0, view_.width, view_.height);
}

void Drawing::DrawSegment(Point from, Point to, Color color, PenStyle style) {
  canvas_.SetPen({color, style, lineWidth_});
  canvas_.MoveTo(view_.ToScreenX(from.x), view_.ToScreenY(from.y));
  canvas_.LineTo(view_.ToScreenX(to.x), view_.ToScreenY(to.y));
}

void Drawing::DrawRay(Point q, Point r, Point v, Color color) {
  // The solid line comes last so that it lies over the dash-dot one and leaves a solid pen for a
  // marker drawn next.
  if (auxiliaryLines_) DrawSegment(v, r, color, PenStyle::DashDot);
  DrawSegment(q, r, color, PenStyle::Solid);
}

void Drawing::DrawMarker(std::int32_t x, std::int32_t y, Color color) {
  const Color found = canvas_.pen().color;
  canvas_.SetBrush({kWhite, BrushStyle::Clear});
  const int width = canvas_.pen().width;
  canvas_.SetPen({color, canvas_.pen().style, lineWidth_});
  // Offsets in 64 bits: a marker at the edge of the 32-bit range must not wrap.
  const std::int64_t left = std::int64_t{x} - markerHalf_, right = std::int64_t{x} + markerHalf_;
  const std::int64_t top = std::int64_t{y} - markerHalf_, bottom = std::int64_t{y} + markerHalf_;
  const PixelPoint topLeft = ToScreen(left, top);
  const PixelPoint bottomRight = ToScreen(right, bottom);
  canvas_.Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  canvas_.MoveTo(topLeft.x, topLeft.y);
  canvas_.LineTo(bottomRight.x, bottomRight.y);
  const PixelPoint bottomLeft = ToScreen(left, bottom);
  const PixelPoint topRight = ToScreen(right, top);
  canvas_.MoveTo(bottomLeft.x, bottomLeft.y);
  canvas_.LineTo(topRight.x, topRight.y);
  canvas_.SetPen({found, canvas_.pen().style, width});
}

void Drawing::DrawMirrors(Point s, Point a, double angle) {
  const Extended w = DegToRad(angle);
  // u is the complement of the angle, so (backX, backY) is the thickness at right angles to the
  // mirror. At 90 degrees the far end lies at s.y - length and the body spans s.x - thickness to
  // s.x.
  const Extended u = DegToRad(Extended(90.0) - angle);
  const Extended length = scene_.Laenge, thickness = scene_.Breite;
  const Extended farX = s.x + length * Cos(w), farY = s.y - length * Sin(w);
  const Extended backX = thickness * Cos(u), backY = thickness * Sin(u);
  const PixelPoint body[4] = {
      ToScreen(s.x, s.y),
      ToScreen(farX, farY),
      ToScreen(farX - backX, farY - backY),
      ToScreen(s.x - backX, s.y - backY),
  };
  const PixelPoint firstFrom = ToScreen(s.x, s.y);
  const PixelPoint firstTo = ToScreen(a.x, Extended(a.y) + thickness);

  const Color found = canvas_.pen().color;
  canvas_.SetPen({kSilver, PenStyle::Solid});
  canvas_.SetBrush({kSilver, BrushStyle::Solid});
  canvas_.Rectangle(firstFrom.x, firstFrom.y, firstTo.x, firstTo.y);
  canvas_.Polygon(body);
  canvas_.SetPen({found, PenStyle::Solid});
}

}  // namespace spiegel
