// The picture of a run up to one of its steps, that step's element emphasised, and which step
// a pointer position in the picture picks.
#pragma once

#include <cstddef>
#include <span>

#include "construction_steps.h"
#include "drawing_record.h"

namespace spiegel {

// The light yellow glow behind an emphasised element.
inline constexpr Color kGlow = FromRgb(255, 225, 80);

// Steps 1 to `count` as the run drew them (the same operations in the same order), then step
// `count` again, thicker and with a glow, on top. Count 0 draws nothing.
void DrawStepPicture(const DrawingRecord& record, std::span<const ConstructionStep> steps,
                     std::size_t count, Canvas& target, bool emphasised = true);

// Only the emphasis of one step: its operations shifted around their place, the picture's
// clearing left out.
void DrawEmphasis(const DrawingRecord& record, const ConstructionStep& step, Canvas& target);

// The step (1-based) among steps 1 to `count` whose virtual point or path leg is at picture
// pixel (x, y), the nearest within a few pixels; 0 when there is none.
std::size_t StepAt(const DrawingRecord& record, std::span<const ConstructionStep> steps,
                   std::size_t count, int x, int y);

}  // namespace spiegel
