// The x87 80-bit extended format in software: 64-bit significand with explicit integer bit,
// 15-bit exponent, round to nearest with ties to even after every operation. Where long double
// is not that format (WebAssembly), the construction's intermediates use this type so that they
// take the same values, bit for bit, as on the desktop.
#pragma once

#include <concepts>
#include <cstdint>

namespace spiegel {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  SoftExtended(double value);          // exact
  template <std::integral I>
  SoftExtended(I value) : SoftExtended(FromInt64(static_cast<std::int64_t>(value))) {}

  // The value with the given sign, biased exponent (0 to 0x7FFF) and significand, laid out as
  // the hardware stores it.
  static constexpr SoftExtended FromBits(bool negative, std::uint16_t exponent,
                                         std::uint64_t significand) {
    SoftExtended v;
    v.signExp_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent & 0x7FFF));
    v.mant_ = significand;
    return v;
  }
  bool negative() const { return (signExp_ & 0x8000) != 0; }
  std::uint16_t exponent() const { return signExp_ & 0x7FFF; }
  std::uint64_t significand() const { return mant_; }

  bool IsNan() const { return exponent() == 0x7FFF && (mant_ << 1) != 0; }
  bool IsInf() const { return exponent() == 0x7FFF && (mant_ << 1) == 0; }
  bool IsZero() const { return mant_ == 0 && exponent() == 0; }

  // Nearest double, ties to even; beyond the double range an infinity.
  double ToDouble() const;
  // Nearest integer, ties to even, as a 64-bit integer; NaN and values outside the 64-bit
  // range give the smallest 64-bit integer, as the hardware's conversion does.
  std::int64_t RoundToInt64() const;

  friend SoftExtended operator-(SoftExtended a) {
    a.signExp_ ^= 0x8000;
    return a;
  }
  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend SoftExtended Sqrt(SoftExtended a);

  // Comparisons as the hardware makes them: NaN is unordered, +0 equals -0.
  friend bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == 0; }
  friend bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == -1; }
  friend bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == 1; }
  friend bool operator<=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
  }
  friend bool operator>=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == 1 || c == 0;
  }

 private:
  static SoftExtended FromInt64(std::int64_t value);
  // -1, 0, 1, or 2 when unordered.
  static int Compare(SoftExtended a, SoftExtended b);

  std::uint64_t mant_ = 0;
  std::uint16_t signExp_ = 0;
};

// A rounded 128-bit significand: the building block of every operation above, also used by the
// core's sine and cosine. value = (-1)^negative * sig * 2^exp2; bits below sig's lowest that were
// not zero must be folded into its lowest bit.
__extension__ typedef unsigned __int128 UInt128;
SoftExtended RoundToExtended(bool negative, UInt128 sig, int exp2);

inline bool IsNan(SoftExtended v) {
  return v.IsNan();
}
inline double NearestDouble(SoftExtended v) {
  return v.ToDouble();
}
inline std::int64_t RoundToInt64(SoftExtended v) {
  return v.RoundToInt64();
}

}  // namespace spiegel
