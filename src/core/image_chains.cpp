#include "image_chains.h"

#include <algorithm>
#include <cmath>

namespace spiegel {

namespace {

// The rule is a tolerance test, not one of the logged values: plain doubles, no square roots
// (WebAssembly does the extended type in software, and a run asks this hundreds of times).
// Relative to the lengths involved: images far out must not turn on rounding.
constexpr double kOnLine = 1e-9;

Point Minus(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}

double Dot(Point a, Point b) {
  return a.x * b.x + a.y * b.y;
}

double Cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}

// The side of the line along `along` that `p` lies on: +1, -1, or 0 on the line.
int Side(Point along, Point p) {
  const double c = Cross(along, p);
  if (c * c <= kOnLine * kOnLine * Dot(along, along) * Dot(p, p)) return 0;
  return c > 0 ? 1 : -1;
}

// A direction into the wedge's opening, the bisector, from the mirrors as the run set them.
Point Opening(const Scene& scene) {
  Point u1 = Minus(scene.A, scene.Scheitel), u2 = Minus(scene.B, scene.Scheitel);
  const double l1 = std::sqrt(Dot(u1, u1)), l2 = std::sqrt(Dot(u2, u2));
  if (l1 == 0 || l2 == 0) return {};
  u1 = {u1.x / l1, u1.y / l1};
  u2 = {u2.x / l2, u2.y / l2};
  double turn = std::fmod(scene.Winkel, 360.0);
  if (turn < 0) turn += 360;
  if (turn == 180) return {u1.y, -u1.x};  // a quarter turn on from mirror 1, as the angle turns
  const Point sum{u1.x + u2.x, u1.y + u2.y};
  return turn < 180 ? sum : Point{-sum.x, -sum.y};
}

// The mirrors' directions and the side of each that faces the opening, found once per chain.
class Wedge {
 public:
  explicit Wedge(const Scene& scene) : vertex_(scene.Scheitel) {
    const Point opening = Opening(scene);
    for (int m = 0; m < 2; ++m) {
      along_[m] = Minus(m == 0 ? scene.A : scene.B, vertex_);
      front_[m] = Side(along_[m], opening);
    }
  }
  bool InFront(int mirror, Point p) const {
    const int m = mirror - 1;
    return front_[m] != 0 && Side(along_[m], Minus(p, vertex_)) == front_[m];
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
    // The run's own reflection: a first-chain image equals the plain run's to the last bit.
    last = ReflectPoint(last, scene.Scheitel, mirror == 1 ? scene.A : scene.B);
    images.push_back(last);
  }
  return images;
}

bool SameImage(const Scene& scene, Point p, Point q) {
  const Point d = Minus(p, q);
  const double scale2 = std::max({1.0, Dot(Minus(p, scene.Scheitel), Minus(p, scene.Scheitel)),
                                  Dot(Minus(q, scene.Scheitel), Minus(q, scene.Scheitel))});
  return Dot(d, d) <= kOnLine * kOnLine * scale2;
}

}  // namespace spiegel
