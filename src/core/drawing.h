// The picture's drawing primitives: every world coordinate goes through the view transform.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "geometry.h"
#include "scene.h"
#include "view_transform.h"

namespace spiegel {

// Half the markers' width in world units, and with thick lines.
inline constexpr int kMarkerHalf = 5;
inline constexpr int kThickMarkerHalf = 8;

class Drawing {
 public:
  Drawing(Canvas& canvas, const ViewTransform& view, const Scene& scene)
      : canvas_(canvas), view_(view), scene_(scene) {}

  // Whether DrawRay adds the dash-dot line to the virtual image ("Hilfslinien").
  void SetAuxiliaryLines(bool on) { auxiliaryLines_ = on; }
  // "Dicke Linien": segments and marker outlines kThickLineWidth wide, the markers larger.
  void SetThickLines(bool on) {
    lineWidth_ = on ? kThickLineWidth : 1;
    markerHalf_ = on ? kThickMarkerHalf : kMarkerHalf;
  }

  // Fills the whole picture white, in picture pixels.
  void ClearPicture();
  // Leaves its colour and style in force.
  void DrawSegment(Point from, Point to, Color color, PenStyle style);
  void DrawRay(Point q, Point r, Point v, Color color);
  // A circle with a diagonal cross, 2 × kMarkerHalf world units wide (with thick lines,
  // 2 × kThickMarkerHalf).
  void DrawMarker(std::int32_t x, std::int32_t y, Color color);
  // Both mirror bodies: the first from s to a, the second from the angle and the scalars.
  void DrawMirrors(Point s, Point a, double angle);

 private:
  PixelPoint ToScreen(Extended x, Extended y) const;

  Canvas& canvas_;
  const ViewTransform& view_;
  const Scene& scene_;
  bool auxiliaryLines_ = true;
  int lineWidth_ = 1;
  int markerHalf_ = kMarkerHalf;
};

}  // namespace spiegel
