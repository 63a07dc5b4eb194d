// The figure's handles under the pointer: which one a picture pixel grabs, and the whole-unit
// values a drag gives them. Plain values only, so every front end shares the same rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "number_text.h"
#include "scene.h"
#include "view_transform.h"

namespace spiegel {

// In the order the picture draws them; Punkt is drawn last.
enum class Handle { None, Scheitel, MirrorEnd, Auge, Punkt };

// How far outside a handle (in picture pixels) the pointer may be and still grab it.
inline constexpr int kGrabPixels = 4;

// The handle the pointer at picture pixel (px, py) grabs; where two overlap, the one drawn
// last. The markers count with their circle, the vertex and the mirror end as points. A handle
// whose position does not fit the picture's coordinates is out of reach.
Handle HandleAt(const Scene& scene, const ViewTransform& view, int px, int py);

// How far from a handle's edge (in picture pixels) a finger may land and still grab it.
inline constexpr int kTouchReachPixels = 20;

// The same for a pen: its tip lands within a millimetre or two of its aim (the glass between
// tip and picture, a hand held in the air), about 10 pixels, where a fingertip covers twice that.
inline constexpr int kPenReachPixels = 10;

// The handle nearest to picture pixel (px, py) whose edge lies within `reach` pixels: for a
// finger or a pen, which cover what they aim at. Equally near handles go to the one drawn last.
Handle HandleNear(const Scene& scene, const ViewTransform& view, int px, int py, int reach);

enum class Pointer { Mouse, Pen, Finger };

// The handle a press of `pointer` at picture pixel (px, py) grabs: the mouse's by the desktop's
// rule (HandleAt), a pen's and a finger's the nearest within their reach.
Handle HandleGrabbed(const Scene& scene, const ViewTransform& view, int px, int py,
                     Pointer pointer);

// The option fields (indices into kOptionFields) a point handle moves, x first; nothing for
// the mirror end and for None.
struct FieldPair {
  std::size_t x, y;
};
std::optional<FieldPair> FieldsOf(Handle handle);

// A value followed by the pointer: `start` plus the pointer's travel in world units, as a
// whole number (halves to even). Serves the dragged points and the pan (x0, y0) alike.
// Raises the overflow error beyond the 32-bit range.
std::int32_t DraggedValue(double start, int travelPixels, double scale);

// The angle between the mirrors that puts the second mirror's far end towards the pointer at
// (px, py): in whole degrees, or tenths with `tenths`, from -179 (or -179.9) to 180. Nothing
// when the pointer sits on the vertex, where no direction exists.
std::optional<double> AngleAt(const Scene& scene, const ViewTransform& view, int px, int py,
                              bool tenths);

// A dragged value as the fields show it: the log's number pattern, the user's separator.
std::string DraggedValueText(double value, const NumberLocale& locale);

}  // namespace spiegel
