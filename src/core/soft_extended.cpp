/*
 * Does the arithmetic on integers: finite operands are unpacked to a significand times a power of
 * two, combined in 128 bits, and passed to RoundToExtended, which rounds the result once. What
 * does not fit in those bits must survive as a nonzero lowest bit, or a value just off a tie would
 * round as if it were one. NaN, infinities and zeros are settled before unpacking, because Unpack
 * reads the exponent field as that of a finite value.
 */
#include "soft_extended.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace spiegel {

namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr int kMinQuantum = 1 - kBias - 63;  // weight of a subnormal's lowest bit

// The quiet NaN the hardware produces for an invalid operation.
constexpr SoftExtended kDefaultNan =
    SoftExtended::FromBits(true, kMaxExponent, 0xC000'0000'0000'0000);

// The format stores its integer bit, so an infinity has kTopBit set and not an empty significand.
SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(negative, kMaxExponent, kTopBit);
}

SoftExtended Zero(bool negative) {
  return SoftExtended::FromBits(negative, 0, 0);
}

int BitWidth(UInt128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return static_cast<int>(high != 0 ? 64 + std::bit_width(high)
                                    : std::bit_width(static_cast<std::uint64_t>(v)));
}

// A finite value as significand * 2^exp2.
struct Unpacked {
  bool negative;
  std::uint64_t mant;
  int exp2;
};

// Exponent field 0 weighs the same as field 1, as subnormals require. 1.0 has field 16383 and
// significand 2^63, which gives exp2 = -63.
Unpacked Unpack(SoftExtended v) {
  const int e = v.exponent();
  return {v.negative(), v.significand(), (e == 0 ? 1 : e) - kBias - 63};
}

// Drops `shift` low bits of sig, rounding to nearest with ties to even.
UInt128 ShiftRounded(UInt128 sig, int shift) {
  if (shift <= 0) return sig << -shift;
  // Here sig is below half of 2^shift, so it rounds to 0. A shift by exactly 128 can still round
  // up, but shifting a 128-bit type that far is undefined, hence the special cases below.
  if (shift > 128) return 0;
  const UInt128 kept = shift == 128 ? 0 : sig >> shift;
  const UInt128 rest = shift == 128 ? sig : sig & ((UInt128{1} << shift) - 1);
  const UInt128 half = UInt128{1} << (shift - 1);
  // With shift 2, sig 6 (1.5) is a tie with kept = 1, odd, and gives 2; sig 10 (2.5) is a tie with
  // kept = 2 and stays 2.
  return kept + (rest > half || (rest == half && (kept & 1) != 0) ? 1 : 0);
}

}  // namespace

SoftExtended RoundToExtended(bool negative, UInt128 sig, int exp2) {
  if (sig == 0) return Zero(negative);
  const int top = BitWidth(sig) - 1;
  // The exponent follows from the highest set bit, so sig need not be normalised: sig 1 with exp2
  // 0 gives biased 16383 and a left shift by 63.
  int biased = top + exp2 + kBias;
  int shift = top - 63;
  if (biased < 1) {  // subnormal: the lowest bit weighs 2^kMinQuantum
    // Replaces the shift instead of adding a second one, so a subnormal too is rounded only once,
    // at its own coarser precision.
    shift = kMinQuantum - exp2;
    biased = 0;
  }
  UInt128 m = ShiftRounded(sig, shift);
  if (m >> 64 != 0) {  // the rounding carried into a 65th bit
    m >>= 1;
    ++biased;
  } else if (biased == 0 && (m & kTopBit) != 0) {
    // Fields 0 and 1 share one weight, so m stays as it is and only the field changes.
    biased = 1;  // rounded up into the normal range
  }
  // Tested after the rounding, since its carry can lift the largest exponent to kMaxExponent.
  if (biased >= kMaxExponent) return Infinity(negative);
  return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(biased),
                                static_cast<std::uint64_t>(m));
}

SoftExtended::SoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = bits >> 63 != 0;
  const int e = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // A NaN keeps its sign and its payload, moved up 11 bits, and bit 62 makes it quiet.
  if (e == 0x7FF) {
    *this = fraction == 0 ? Infinity(negative)
                          : FromBits(negative, kMaxExponent, kTopBit | 1ull << 62 | fraction << 11);
    return;
  }
  const std::uint64_t mant = e == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  *this = RoundToExtended(negative, mant, (e == 0 ? 1 : e) - 1075);  // exact: 53 bits fit
}

SoftExtended SoftExtended::FromInt64(std::int64_t value) {
  const bool negative = value < 0;
  // Negated as unsigned, so the smallest 64-bit integer gives 2^63 without signed overflow.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  return RoundToExtended(negative, magnitude, 0);
}

double SoftExtended::ToDouble() const {
  if (IsNan()) return std::numeric_limits<double>::quiet_NaN();
  const bool neg = negative();
  double result;
  if (IsInf()) {
    result = std::numeric_limits<double>::infinity();
  } else if (mant_ == 0) {
    result = 0;
  } else {
    const Unpacked u = Unpack(*this);
    const int top = static_cast<int>(std::bit_width(u.mant)) - 1;
    int unbiased = top + u.exp2;
    int shift = top - 52;
    // The lowest bit of a double subnormal weighs 2^-1074; choosing the shift for that weight up
    // front avoids rounding twice.
    if (unbiased < -1022) shift = -1074 - u.exp2;  // a double subnormal
    UInt128 m = ShiftRounded(u.mant, shift);
    int lowExp = u.exp2 + shift;  // weight of m's lowest bit
    if (m >> 53 != 0) {
      m >>= 1;
      ++lowExp;
    }
    if (m == 0) {
      result = 0;
    } else if (m >> 52 == 0) {  // subnormal
      const auto bits = static_cast<std::uint64_t>(m);
      std::memcpy(&result, &bits, sizeof result);
    } else if (lowExp + 1075 >= 0x7FF) {
      result = std::numeric_limits<double>::infinity();
    } else {
      // A subnormal that rounded up to 2^52 also lands here: lowExp is -1074, so its exponent
      // field becomes 1, the smallest normal one.
      const std::uint64_t bits = static_cast<std::uint64_t>(lowExp + 1075) << 52 |
                                 (static_cast<std::uint64_t>(m) & ((std::uint64_t{1} << 52) - 1));
      std::memcpy(&result, &bits, sizeof result);
    }
  }
  return neg ? -result : result;
}

std::int64_t SoftExtended::RoundToInt64() const {
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  if (exponent() == kMaxExponent) return kIndefinite;
  if (mant_ == 0) return 0;
  const Unpacked u = Unpack(*this);
  // Magnitudes from 2^64 up leave here, so a left shift below cannot push bits out.
  if (static_cast<int>(std::bit_width(u.mant)) + u.exp2 > 64) return kIndefinite;
  const UInt128 m = ShiftRounded(u.mant, -u.exp2);
  // Checked after rounding, which can reach 2^63 from just below; that magnitude fits only with a
  // minus sign.
  if (m > kTopBit || (m == kTopBit && !u.negative)) return kIndefinite;
  const auto magnitude = static_cast<std::uint64_t>(m);
  return u.negative ? static_cast<std::int64_t>(~magnitude + 1)
                    : static_cast<std::int64_t>(magnitude);
}

int SoftExtended::Compare(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return 2;
  if (a.IsZero() && b.IsZero()) return 0;
  if (a.negative() != b.negative()) return a.negative() ? -1 : 1;
  int c = 0;
  if (a.exponent() != b.exponent()) {
    c = a.exponent() < b.exponent() ? -1 : 1;
  } else if (a.mant_ != b.mant_) {
    c = a.mant_ < b.mant_ ? -1 : 1;
  }
  // The fields order magnitudes, so negatives turn round: for -2 and -1 the exponents give c = 1,
  // and the result is -1.
  return a.negative() ? -c : c;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return kDefaultNan;
  if (a.IsInf() || b.IsInf()) {
    if (a.IsInf() && b.IsInf() && a.negative() != b.negative()) return kDefaultNan;
    return a.IsInf() ? a : b;
  }
  if (a.mant_ == 0 && b.mant_ == 0) return Zero(a.negative() && b.negative());
  if (a.mant_ == 0) return b;
  if (b.mant_ == 0) return a;
  Unpacked x = Unpack(a), y = Unpack(b);
  if (x.exp2 < y.exp2) std::swap(x, y);
  // The larger operand's significand sits at bits 126..63, so up to 63 bits of the smaller
  // one's alignment stay exact; what falls off below is folded into the lowest bit.
  const int d = x.exp2 - y.exp2;
  // Leaves bit 127 free for the carry of sx + sy.
  const UInt128 sx = UInt128{x.mant} << 63;
  UInt128 sy;
  if (d <= 63) {
    sy = UInt128{y.mant} << (63 - d);
  } else if (d - 63 < 64) {
    const int drop = d - 63;
    // With d = 65 two bits drop out: y.mant 5 leaves 1, and its lost low bit sets the lowest bit.
    sy = (y.mant >> drop) | ((y.mant & ((std::uint64_t{1} << drop) - 1)) != 0 ? 1 : 0);
  } else {
    // All of y lies below bit 0, yet it must stay nonzero so that a tie is not mistaken for exact.
    sy = 1;
  }
  const int exp2 = x.exp2 - 63;
  if (x.negative == y.negative) return RoundToExtended(x.negative, sx + sy, exp2);
  if (sx == sy) return Zero(false);  // an exact zero difference is +0
  // With equal exponents y may be the larger, as in 1 - 1.5, so the sign comes from the larger
  // magnitude.
  return sx > sy ? RoundToExtended(x.negative, sx - sy, exp2)
                 : RoundToExtended(y.negative, sy - sx, exp2);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative() != b.negative();
  if (a.IsNan() || b.IsNan()) return kDefaultNan;
  if (a.IsInf() || b.IsInf()) {
    if (a.IsZero() || b.IsZero() || a.mant_ == 0 || b.mant_ == 0) return kDefaultNan;
    return Infinity(negative);
  }
  if (a.mant_ == 0 || b.mant_ == 0) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // Two 64-bit significands multiply exactly within 128 bits.
  return RoundToExtended(negative, UInt128{x.mant} * y.mant, x.exp2 + y.exp2);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative() != b.negative();
  if (a.IsNan() || b.IsNan()) return kDefaultNan;
  if (a.IsInf()) return b.IsInf() ? kDefaultNan : Infinity(negative);
  if (b.IsInf()) return Zero(negative);
  if (b.mant_ == 0) return a.mant_ == 0 ? kDefaultNan : Infinity(negative);
  if (a.mant_ == 0) return Zero(negative);
  Unpacked x = Unpack(a), y = Unpack(b);
  // Normalised significands make the quotient's 64 bits of (x << 64) / y a full 64 or 65 bits.
  const int nx = std::countl_zero(x.mant), ny = std::countl_zero(y.mant);
  x.mant <<= nx, x.exp2 -= nx;
  y.mant <<= ny, y.exp2 -= ny;
  const UInt128 dividend = UInt128{x.mant} << 64;
  const UInt128 q = dividend / y.mant;
  const UInt128 r = dividend % y.mant;
  // Two more bits stand for the remainder: its half and whether anything else is left.
  const UInt128 twice = r << 1;
  // 0 is exact, 1 below half, 2 half, 3 above. For 1/3 the remainder is two thirds of the divisor,
  // giving 3.
  const unsigned extra = twice >= y.mant ? (twice == y.mant ? 2u : 3u) : (r != 0 ? 1u : 0u);
  return RoundToExtended(negative, q << 2 | extra, x.exp2 - y.exp2 - 64 - 2);
}

SoftExtended Sqrt(SoftExtended a) {
  if (a.IsNan()) return kDefaultNan;
  // Comes before the sign test, so -0 is returned and not turned into NaN.
  if (a.mant_ == 0 && a.exponent() == 0) return a;  // +0 and -0
  if (a.negative()) return kDefaultNan;
  if (a.IsInf()) return a;
  Unpacked x = Unpack(a);
  const int nx = std::countl_zero(x.mant);
  x.mant <<= nx, x.exp2 -= nx;
  // N = mant << k lies in [2^126, 2^128) with an even exponent left over.
  const int k = (x.exp2 - 63) % 2 == 0 ? 63 : 64;
  UInt128 n = UInt128{x.mant} << k;
  UInt128 root = 0, rem = 0;
  for (int i = 0; i < 64; ++i) {  // two bits of N per digit of the root
    rem = rem << 2 | n >> 126;
    n <<= 2;
    root <<= 1;
    // Appending a 1 to root adds 2 * root + 1 to its square: from 2 to 3 that is 5. The digit is 1
    // only if the remainder covers this.
    const UInt128 trial = root << 1 | 1;
    if (rem >= trial) {
      rem -= trial;
      root |= 1;
    }
  }
  // A square root never lies halfway between two neighbours: rem > root means above the half.
  const unsigned extra = rem > root ? 3u : (rem != 0 ? 1u : 0u);
  // k made x.exp2 - k even, so halving is exact. For 4, exp2 is -61 and k 63: root 2^63 times
  // 2^-62 is 2.
  return RoundToExtended(false, root << 2 | extra, (x.exp2 - k) / 2 - 2);
}

}  // namespace spiegel
