// The visible elements of a construction run, as the run announces them to its output.
#pragma once

namespace spiegel {

enum class ElementKind {
  Mirrors,       // both mirrors (after clearing the picture)
  Eye,           // the eye's marker
  Point,         // the point's marker
  VirtualPoint,  // image `image`, the reflection of image `image` - 1
  ChainEnd,      // "Alle Bilder": image `image` lies behind the next mirror, the chain ends
  ImageCount,    // "Alle Bilder": `image` distinct images form
  DirectPath,    // the straight line from the point to the eye
  Leg,           // path `path`: from the eye or the last crossing towards image `image`
  MissedLeg,     // as Leg, but the crossing lies off the mirror: the run (with "Alle Bilder",
                 // the path) ends here
  NoCrossing,    // as Leg, but the line runs parallel to the mirror: nothing drawn (with
                 // "Alle Bilder", the path ends)
  LastLeg,       // path `path`: from its last crossing (or the eye) to the point
};

struct ConstructionElement {
  ElementKind kind = ElementKind::Mirrors;
  int path = 0;   // the path's number (its reflections), for the legs
  int image = 0;  // the virtual point aimed at or drawn; its mirror is 1 when odd, else 2
  int chain = 0;  // 0: the plain run's one chain; 1 or 2: the chain that starts at that mirror

  friend bool operator==(const ConstructionElement&, const ConstructionElement&) = default;
};

// The mirror that reflects towards image `image` of chain `chain`.
constexpr int MirrorOf(int image, int chain = 0) {
  return (image % 2 == 1) == (chain != 2) ? 1 : 2;
}

}  // namespace spiegel
