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

// Neither zero, subnormal, infinite nor NaN: the operations' usual case skips those tests.
bool BothNormal(SoftExtended a, SoftExtended b) {
  return a.exponent() - 1u < kMaxExponent - 1u && b.exponent() - 1u < kMaxExponent - 1u;
}

// A finite value as significand * 2^exp2.
struct Unpacked {
  bool negative;
  std::uint64_t mant;
  int exp2;
};

Unpacked Unpack(SoftExtended v) {
  const int e = v.exponent();
  return {v.negative(), v.significand(), (e == 0 ? 1 : e) - kBias - 63};
}

// Drops `shift` low bits of sig, rounding to nearest with ties to even.
UInt128 ShiftRounded(UInt128 sig, int shift) {
  if (shift <= 0) return sig << -shift;
  if (shift > 128) return 0;
  const UInt128 kept = shift == 128 ? 0 : sig >> shift;
  const UInt128 rest = shift == 128 ? sig : sig & ((UInt128{1} << shift) - 1);
  const UInt128 half = UInt128{1} << (shift - 1);
  return kept + (rest > half || (rest == half && (kept & 1) != 0) ? 1 : 0);
}

// Any value, subnormal results included: the slow road of Round below.
SoftExtended RoundAny(bool negative, UInt128 sig, int exp2) {
  if (sig == 0) return Zero(negative);
  const int top = BitWidth(sig) - 1;
  int biased = top + exp2 + kBias;
  int shift = top - 63;
  if (biased < 1) {  // subnormal: the lowest bit weighs 2^kMinQuantum
    shift = kMinQuantum - exp2;
    biased = 0;
  }
  UInt128 m = ShiftRounded(sig, shift);
  if (m >> 64 != 0) {  // the rounding carried into a 65th bit
    m >>= 1;
    ++biased;
  } else if (biased == 0 && (m & kTopBit) != 0) {
    biased = 1;  // rounded up into the normal range
  }
  if (biased >= kMaxExponent) return Infinity(negative);
  return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(biased),
                                static_cast<std::uint64_t>(m));
}

// (hi * 2^64 + lo) * 2^exp2, rounded. The usual case, a normal result, takes 64-bit steps only:
// WebAssembly has no 128-bit shifts, and this is the hottest code of the construction there.
SoftExtended Round(bool negative, std::uint64_t hi, std::uint64_t lo, int exp2) {
  if (hi == 0) {
    if (lo == 0) return Zero(negative);
    hi = lo, lo = 0, exp2 -= 64;
  }
  const int lz = std::countl_zero(hi);
  if (lz != 0) {
    hi = hi << lz | lo >> (64 - lz);
    lo <<= lz;
    exp2 -= lz;
  }
  int biased = exp2 + 64 + 63 + kBias;  // hi's lowest bit weighs 2^(exp2 + 64)
  if (biased < 1) return RoundAny(negative, UInt128{hi} << 64 | lo, exp2);
  if (lo > kTopBit || (lo == kTopBit && (hi & 1) != 0)) {
    if (++hi == 0) {
      hi = kTopBit;
      ++biased;
    }
  }
  if (biased >= kMaxExponent) return Infinity(negative);
  return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(biased), hi);
}

}  // namespace

SoftExtended RoundToExtended(bool negative, UInt128 sig, int exp2) {
  return Round(negative, static_cast<std::uint64_t>(sig >> 64), static_cast<std::uint64_t>(sig),
               exp2);
}

SoftExtended::SoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = bits >> 63 != 0;
  const int e = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (e == 0x7FF) {
    *this = fraction == 0 ? Infinity(negative)
                          : FromBits(negative, kMaxExponent, kTopBit | 1ull << 62 | fraction << 11);
    return;
  }
  if (e == 0 && fraction == 0) {
    *this = Zero(negative);
    return;
  }
  // Exact: the double's significand, normalised, fits with room to spare.
  const std::uint64_t mant = e == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int lz = std::countl_zero(mant);
  const int lowExp = (e == 0 ? 1 : e) - 1075 - lz;  // weight of the shifted significand's last bit
  *this = FromBits(negative, static_cast<std::uint16_t>(lowExp + 63 + kBias), mant << lz);
}

SoftExtended SoftExtended::FromInt64(std::int64_t value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  if (magnitude == 0) return Zero(false);
  const int lz = std::countl_zero(magnitude);
  return FromBits(negative, static_cast<std::uint16_t>(63 - lz + kBias), magnitude << lz);
}

double SoftExtended::ToDouble() const {
  if (IsNan()) return std::numeric_limits<double>::quiet_NaN();
  const bool neg = negative();
  // The usual case: a normal extended value in the normal range of doubles.
  const int unbiasedExp = exponent() - kBias;
  if ((mant_ & kTopBit) != 0 && unbiasedExp >= -1022 && unbiasedExp <= 1023) {
    std::uint64_t kept = mant_ >> 11;
    const std::uint64_t rest = mant_ & 0x7FF;
    int exp = unbiasedExp;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
      if (++kept >> 53 != 0) {
        kept >>= 1;
        ++exp;
      }
    }
    if (exp <= 1023) {
      const std::uint64_t bits = std::uint64_t{neg} << 63 |
                                 static_cast<std::uint64_t>(exp + 1023) << 52 |
                                 (kept & ((std::uint64_t{1} << 52) - 1));
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
  }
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
  const int unbiasedExp = exponent() - kBias;
  if ((mant_ & kTopBit) != 0 && unbiasedExp < 63) {  // normal and below 2^63
    std::uint64_t magnitude = 0;
    if (unbiasedExp >= -1) {  // from one half up: drop 63 - exp bits, 1 to 64 of them
      const int shift = 63 - unbiasedExp;
      const std::uint64_t kept = shift == 64 ? 0 : mant_ >> shift;
      const std::uint64_t rest = shift == 64 ? mant_ : mant_ & ((std::uint64_t{1} << shift) - 1);
      const std::uint64_t half = std::uint64_t{1} << (shift - 1);
      magnitude = kept + (rest > half || (rest == half && (kept & 1) != 0) ? 1 : 0);
    }
    if (magnitude == kTopBit && !negative()) return kIndefinite;
    return negative() ? static_cast<std::int64_t>(~magnitude + 1)
                      : static_cast<std::int64_t>(magnitude);
  }
  const Unpacked u = Unpack(*this);
  if (static_cast<int>(std::bit_width(u.mant)) + u.exp2 > 64) return kIndefinite;
  const UInt128 m = ShiftRounded(u.mant, -u.exp2);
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
  return a.negative() ? -c : c;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (!BothNormal(a, b)) {
    if (a.IsNan() || b.IsNan()) return kDefaultNan;
    if (a.IsInf() || b.IsInf()) {
      if (a.IsInf() && b.IsInf() && a.negative() != b.negative()) return kDefaultNan;
      return a.IsInf() ? a : b;
    }
    if (a.mant_ == 0 && b.mant_ == 0) return Zero(a.negative() && b.negative());
    if (a.mant_ == 0) return b;
    if (b.mant_ == 0) return a;
  }
  Unpacked x = Unpack(a), y = Unpack(b);
  if (x.exp2 < y.exp2) std::swap(x, y);
  // Both as (hi, lo) with the larger one's significand in hi: 64 guard bits keep alignments
  // up to 64 exact; what falls off below is folded into the lowest bit.
  const int d = x.exp2 - y.exp2;
  std::uint64_t yHi, yLo;
  if (d == 0) {
    yHi = y.mant, yLo = 0;
  } else if (d < 64) {
    yHi = y.mant >> d, yLo = y.mant << (64 - d);
  } else if (d == 64) {
    yHi = 0, yLo = y.mant;
  } else if (d < 128) {
    yHi = 0, yLo = y.mant >> (d - 64) | ((y.mant << (128 - d)) != 0 ? 1 : 0);
  } else {
    yHi = 0, yLo = 1;
  }
  const int exp2 = x.exp2 - 64;
  if (x.negative == y.negative) {
    std::uint64_t lo = yLo, hi = x.mant + yHi;
    const bool carry = hi < x.mant;
    if (carry) {  // a 129th bit: halve, keeping what falls off in the lowest bit
      lo = lo >> 1 | hi << 63 | (lo & 1);
      hi = hi >> 1 | kTopBit;
      return Round(x.negative, hi, lo, exp2 + 1);
    }
    return Round(x.negative, hi, lo, exp2);
  }
  // Subtract the smaller magnitude from the larger; only equal exponents can make y larger.
  std::uint64_t aHi = x.mant, aLo = 0, bHi = yHi, bLo = yLo;
  bool negative = x.negative;
  if (bHi > aHi || (bHi == aHi && bLo > aLo)) {
    std::swap(aHi, bHi), std::swap(aLo, bLo);
    negative = y.negative;
  }
  const std::uint64_t lo = aLo - bLo;
  const std::uint64_t hi = aHi - bHi - (aLo < bLo ? 1 : 0);
  if (hi == 0 && lo == 0) return Zero(false);  // an exact zero difference is +0
  return Round(negative, hi, lo, exp2);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative() != b.negative();
  if (!BothNormal(a, b)) {
    if (a.IsNan() || b.IsNan()) return kDefaultNan;
    if (a.IsInf() || b.IsInf()) {
      if (a.mant_ == 0 || b.mant_ == 0) return kDefaultNan;  // infinity times zero
      return Infinity(negative);
    }
    if (a.mant_ == 0 || b.mant_ == 0) return Zero(negative);
  }
  const Unpacked x = Unpack(a), y = Unpack(b);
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
  const unsigned extra = twice >= y.mant ? (twice == y.mant ? 2u : 3u) : (r != 0 ? 1u : 0u);
  return RoundToExtended(negative, q << 2 | extra, x.exp2 - y.exp2 - 64 - 2);
}

SoftExtended Sqrt(SoftExtended a) {
  if (a.IsNan()) return kDefaultNan;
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
    const UInt128 trial = root << 1 | 1;
    if (rem >= trial) {
      rem -= trial;
      root |= 1;
    }
  }
  // A square root never lies halfway between two neighbours: rem > root means above the half.
  const unsigned extra = rem > root ? 3u : (rem != 0 ? 1u : 0u);
  return RoundToExtended(false, root << 2 | extra, (x.exp2 - k) / 2 - 2);
}

}  // namespace spiegel
