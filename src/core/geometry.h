// Plane vectors, reflection of a point across a line, and the crossing of two lines.
#pragma once

namespace spiegel {

// A point or vector in world units (pixels at zoom 1, y grows downwards).
struct TPunkt {
  double x = 0;
  double y = 0;
  friend bool operator==(const TPunkt&, const TPunkt&) = default;
};

double DotProduct(TPunkt a, TPunkt b);
double VectorLength(TPunkt a);
TPunkt VectorAdd(TPunkt a, TPunkt b);
TPunkt VectorSub(TPunkt a, TPunkt b);
TPunkt VectorScale(TPunkt a, double k);

// Mirror image of p across the line through s and m. s == m is an invalid operation.
TPunkt ReflectPoint(TPunkt p, TPunkt s, TPunkt m);

// Crossing r = s + lambda*(m - s) = q + mu*(v - q). Returns false for parallel or degenerate
// lines and then leaves r, lambda and mu untouched.
bool IntersectMirror(TPunkt s, TPunkt m, TPunkt q, TPunkt v, TPunkt& r, double& lambda, double& mu);

}  // namespace spiegel
