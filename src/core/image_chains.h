// Which virtual images two mirrors form: two chains, one starting at each mirror, each ending
// at its first image that lies behind the mirror that would reflect it next.
#pragma once

#include <vector>

#include "construction_element.h"
#include "scene.h"

namespace spiegel {

// Whether p lies strictly on the reflecting side of mirror 1 or 2 (the side of the wedge's
// opening); a point on the mirror's line, within rounding, does not.
bool InFrontOfMirror(const Scene& scene, int mirror, Point p);

// Images 1, 2, ... of chain 1 or 2 (starting at that mirror; see MirrorOf) that form, at most n;
// Scheitel, A, B and Winkel as a run sets them. The mirrors' length does not matter: their lines
// do.
std::vector<Point> ChainImages(const Scene& scene, int chain, int n);

// Whether two images are one, within rounding.
bool SameImage(const Scene& scene, Point p, Point q);

}  // namespace spiegel
