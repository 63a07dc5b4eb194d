// The construction's intermediate precision: the x87 80-bit extended format. Hardware long
// double where it is that format (the desktop), the software type elsewhere (WebAssembly);
// either way every intermediate takes the same bits. -DSPIEGEL_SOFT_EXTENDED picks the software
// type on the desktop too, to try it there.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "soft_extended.h"

namespace spiegel {

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && \
    !defined(SPIEGEL_SOFT_EXTENDED)
#define SPIEGEL_HARDWARE_EXTENDED 1
using Extended = long double;

inline bool IsNan(long double v) {
  return std::isnan(v);
}
inline long double Sqrt(long double v) {
  return std::sqrt(v);
}
inline double NearestDouble(long double v) {
  return static_cast<double>(v);
}
// In the current rounding mode, round-to-nearest-even, in one instruction; beyond the 64-bit
// range the smallest 64-bit integer.
inline std::int64_t RoundToInt64(long double v) {
  return std::llrint(v);
}
// The same ten bytes seen as either type.
inline SoftExtended ToSoft(long double v) {
  unsigned char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  std::uint64_t mant;
  std::uint16_t signExp;
  std::memcpy(&mant, bytes, 8);
  std::memcpy(&signExp, bytes + 8, 2);
  return SoftExtended::FromBits(signExp >> 15 != 0, signExp & 0x7FFF, mant);
}
inline long double FromSoft(SoftExtended v) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t mant = v.significand();
  const std::uint16_t signExp =
      static_cast<std::uint16_t>((v.negative() ? 0x8000 : 0) | v.exponent());
  std::memcpy(bytes, &mant, 8);
  std::memcpy(bytes + 8, &signExp, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}
#else
using Extended = SoftExtended;
#endif

// A constant given by its bits, so that both kinds agree on it to the last one.
inline Extended ExtendedFromBits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
#ifdef SPIEGEL_HARDWARE_EXTENDED
  return FromSoft(SoftExtended::FromBits(negative, exponent, significand));
#else
  return SoftExtended::FromBits(negative, exponent, significand);
#endif
}

// Sine and cosine computed with integer arithmetic to well beyond the extended precision and
// rounded once, so both kinds get the same bits (the C library's own long double routines
// differ between platforms). NaN and infinity give NaN.
SoftExtended Sin(SoftExtended x);
SoftExtended Cos(SoftExtended x);
#ifdef SPIEGEL_HARDWARE_EXTENDED
inline long double Sin(long double x) {
  return FromSoft(Sin(ToSoft(x)));
}
inline long double Cos(long double x) {
  return FromSoft(Cos(ToSoft(x)));
}
#endif

}  // namespace spiegel
