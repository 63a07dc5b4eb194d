/*
 * Calculates in Extended and rounds to double at fixed places, which decide the last bits of every
 * result. ReflectPoint goes through the vector helpers and so rounds after each step;
 * IntersectMirror rounds its determinant before testing and dividing by it.
 */
#include "geometry.h"

#include <cmath>

#include "checked_math.h"

namespace spiegel {

using Ext = Extended;

double DotProduct(Point a, Point b) {
  return ToDouble(Ext(a.x) * b.x + Ext(a.y) * b.y);
}

double VectorLength(Point a) {
  return ToDouble(Sqrt(Ext(a.x) * a.x + Ext(a.y) * a.y));
}

Point VectorAdd(Point a, Point b) {
  return {ToDouble(Ext(a.x) + b.x), ToDouble(Ext(a.y) + b.y)};
}

Point VectorSub(Point a, Point b) {
  return {ToDouble(Ext(a.x) - b.x), ToDouble(Ext(a.y) - b.y)};
}

Point VectorScale(Point a, double k) {
  return {ToDouble(Ext(a.x) * k), ToDouble(Ext(a.y) * k)};
}

Point ReflectPoint(Point p, Point s, Point m) {
  const Point d = VectorSub(m, s);
  const Point w = VectorSub(p, s);
  const double len = VectorLength(d);
  // Divided by the square of the returned length, not by d·d: the two differ in the last bits.
  const double t = ToDouble(Divide(DotProduct(d, w), Ext(len) * len));
  // The foot of the perpendicular from p; going twice the way there gives the image. With s (0,0),
  // m (4,0), p (1,3): t = 4/16, foot (1,0), image (1,-3).
  const Point foot = VectorAdd(s, VectorScale(d, t));
  return VectorAdd(p, VectorScale(VectorSub(foot, p), 2));
}

bool IntersectMirror(Point s, Point m, Point q, Point v, Point& r, double& lambda, double& mu) {
  const double det =
      ToDouble((Ext(m.x) - s.x) * (Ext(q.y) - v.y) - (Ext(m.y) - s.y) * (Ext(q.x) - v.x));
  if (det == 0) return false;  // exact test on purpose: no tolerance anywhere
  // Neither factor is limited to 0..1, so a crossing outside the segments also returns true.
  lambda = ToDouble(
      Divide((Ext(q.x) - s.x) * (Ext(q.y) - v.y) - (Ext(q.y) - s.y) * (Ext(q.x) - v.x), det));
  mu = ToDouble(
      Divide((Ext(m.x) - s.x) * (Ext(q.y) - s.y) - (Ext(m.y) - s.y) * (Ext(q.x) - s.x), det));
  r = VectorAdd(s, VectorScale(VectorSub(m, s), lambda));
  return true;
}

}  // namespace spiegel
