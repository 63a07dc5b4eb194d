#include "view_transform.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "checked_math.h"

namespace spiegel {

namespace {
using Ext = Extended;

#ifndef SPIEGEL_HARDWARE_EXTENDED
// At zoom 1 the extended steps of ToScreen only add and take away whole numbers. Where each
// step is exact (every value on v's grid within 64 bits) the result is v + pan rounded, which
// needs no software extended arithmetic; empty where that does not hold. Of use only
// where extended arithmetic is software: the hardware does each step in one instruction.
std::optional<std::int32_t> RoundedSumIfExact(double v, std::int32_t pan, int c) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  if (biased == 0 || !(std::fabs(v) < 0x1p31)) return {};  // zero, subnormal, large, NaN
  // v's lowest bit weighs at least 2^(e - 52); the magnitudes stay below 2^(e + 11) then.
  const double largest = std::fabs(v) + std::abs(std::int64_t{pan}) + std::abs(c);
  if (!(largest < std::ldexp(1.0, biased - 1023 + 11))) return {};
  const double whole = std::floor(v), fraction = v - whole;  // both exact
  std::int64_t n = std::int64_t{pan} + static_cast<std::int64_t>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && (n & 1) != 0)) ++n;
  if (n < INT32_MIN || n > INT32_MAX) return {};  // the full road raises the overflow
  return static_cast<std::int32_t>(n);
}
#endif

std::int32_t ToScreen(double v, std::int32_t pan, double scale, int size) {
  const int c = size / 2;
#ifndef SPIEGEL_HARDWARE_EXTENDED
  if (scale == 1.0) {
    if (const auto n = RoundedSumIfExact(v, pan, c)) return *n;
  }
#endif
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
