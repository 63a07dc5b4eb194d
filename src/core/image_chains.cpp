#include "image_chains.h"

#include <algorithm>
#include <cmath>

namespace spiegel {

namespace {

// Relative to the lengths involved: images far out must not turn on rounding.
constexpr double kOnLine = 1e-9;

// A direction out of the wedge's opening: the bisector, found as the second mirror is.
Point Opening(const Scene& scene) {
  Scene half = scene;
  half.Winkel = scene.Winkel / 2;
  return VectorSub(SecondMirrorEnd(half), scene.Scheitel);
}

double Cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}

// The side of the line along `along` that `p` lies on: +1, -1, or 0 on the line.
int Side(Point along, Point p) {
  const double c = Cross(along, p);
  if (std::abs(c) <= kOnLine * VectorLength(along) * VectorLength(p)) return 0;
  return c > 0 ? 1 : -1;
}

// The mirrors' directions and the side of each that faces the opening, found once per chain:
// the opening costs a sine and a cosine.
class Wedge {
 public:
  explicit Wedge(const Scene& scene) : vertex_(scene.Scheitel) {
    const Point opening = Opening(scene);
    for (int m = 0; m < 2; ++m) {
      along_[m] = VectorSub(m == 0 ? scene.A : scene.B, vertex_);
      front_[m] = Side(along_[m], opening);
    }
  }
  bool InFront(int mirror, Point p) const {
    const int m = mirror - 1;
    return front_[m] != 0 && Side(along_[m], VectorSub(p, vertex_)) == front_[m];
  }

 private:
  Point vertex_;
  Point along_[2];
  int front_[2];
};

}  // namespace

bool InFrontOfMirror(const Scene& scene, int mirror, Point p) {
  return Wedge(scene).InFront(mirror, p);
}

std::vector<Point> ChainImages(const Scene& scene, int chain, int n) {
  const Wedge wedge(scene);
  std::vector<Point> images;
  Point last = scene.Punkt;
  for (int k = 1; k <= n; ++k) {
    const int mirror = MirrorOf(k, chain);
    if (!wedge.InFront(mirror, last)) break;
    last = ReflectPoint(last, scene.Scheitel, mirror == 1 ? scene.A : scene.B);
    images.push_back(last);
  }
  return images;
}

bool SameImage(const Scene& scene, Point p, Point q) {
  const double scale = std::max({1.0, VectorLength(VectorSub(p, scene.Scheitel)),
                                 VectorLength(VectorSub(q, scene.Scheitel))});
  return VectorLength(VectorSub(p, q)) <= kOnLine * scale;
}

}  // namespace spiegel
