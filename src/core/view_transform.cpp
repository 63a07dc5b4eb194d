#include "view_transform.h"

#include "checked_math.h"

namespace spiegel {

namespace {
using Ext = Extended;

std::int32_t ToScreen(double v, std::int32_t pan, double scale, int size) {
  const int c = size / 2;
  return RoundToInt32(scale * ((Ext(pan) + v) - c) + c);
}

std::int32_t ToWorld(double p, std::int32_t pan, double scale, int size) {
  const int c = size / 2;
  // cx - x0 is formed as an integer first; in 64 bits so that it cannot wrap.
  return RoundToInt32(Divide(Ext(p) - c, scale) + (std::int64_t{c} - pan));
}
}  // namespace

std::int32_t ViewTransform::ToScreenX(double x) const {
  return ToScreen(x, x0, scale, width);
}
std::int32_t ViewTransform::ToScreenY(double y) const {
  return ToScreen(y, y0, scale, height);
}
std::int32_t ViewTransform::ToWorldX(double px) const {
  return ToWorld(px, x0, scale, width);
}
std::int32_t ViewTransform::ToWorldY(double py) const {
  return ToWorld(py, y0, scale, height);
}

}  // namespace spiegel
