// The picture in words, for a screen reader: the scene and what its run drew. Both front ends
// give it to their picture as its text alternative after every run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "construction_steps.h"

namespace spiegel {

// What a run drew that the description names.
struct DrawnCounts {
  int virtualPoints = 0;   // markers of the virtual images
  int reflectedPaths = 0;  // light paths by way of the mirrors, the direct line not counted
};

// "Zwei Spiegel im Winkel von 30 Grad, Auge bei (400; 150), Punkt bei (300; 180);
// 1 Spiegelung: 1 virtueller Punkt, 1 Strahlengang." for the scene after a run of `anz`.
std::string PictureDescription(const Scene& scene, int anz, const DrawnCounts& counts,
                               const NumberLocale& locale);

// Describes what `run` drew, from its steps, and with "Alle Bilder" how many images form and
// are seen; empty when there are no steps (a refused run, after which the picture stays as it
// was).
std::string DescribeSteps(const RunSettings& run, const std::vector<ConstructionStep>& steps,
                          const NumberLocale& locale,
                          const std::optional<ImageCounts>& counts = std::nullopt);

// "5 Bilder, das Auge sieht 3": what the picture shows beside a run with "Alle Bilder".
std::string ImageCountText(const ImageCounts& counts);

// The description of the cleared picture.
std::string ClearedPictureDescription();

}  // namespace spiegel
