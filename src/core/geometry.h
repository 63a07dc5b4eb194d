// Plane vectors, reflection of a point across a line, and the crossing of two lines.
#pragma once

namespace spiegel {

// A point or vector in world units (pixels at zoom 1, y grows downwards).
struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

double DotProduct(Point a, Point b);
double VectorLength(Point a);
Point VectorAdd(Point a, Point b);
Point VectorSub(Point a, Point b);
Point VectorScale(Point a, double k);

// Mirror image of p across the line through s and m. s == m is an invalid operation.
Point ReflectPoint(Point p, Point s, Point m);

// Crossing r = s + lambda*(m - s) = q + mu*(v - q). Returns false for parallel or degenerate
// lines and then leaves r, lambda and mu untouched.
bool IntersectMirror(Point s, Point m, Point q, Point v, Point& r, double& lambda, double& mu);

}  // namespace spiegel
