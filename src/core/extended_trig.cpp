#include <array>
#include <bit>
#include <cstdint>

#include "extended.h"

namespace spiegel {

namespace {

// Fixed-point fractions in [0, 1) with 192 bits in 32-bit limbs, lowest first; sums wrap modulo
// 1. Limbs of 32 bits keep every product and quotient within 64 bits, which WebAssembly has.
using Fixed = std::array<std::uint32_t, 6>;

// The bits of 2/pi after the binary point, 64 to a word, most significant first: enough for
// every argument below 2^1400, far beyond what degrees of a double give.
constexpr std::uint64_t kTwoOverPi[] = {
    0xA2F9836E4E441529ull, 0xFC2757D1F534DDC0ull, 0xDB6295993C439041ull, 0xFE5163ABDEBBC561ull,
    0xB7246E3A424DD2E0ull, 0x06492EEA09D1921Cull, 0xFE1DEB1CB129A73Eull, 0xE88235F52EBB4484ull,
    0xE99C7026B45F7E41ull, 0x3991D639835339F4ull, 0x9C845F8BBDF9283Bull, 0x1FF897FFDE05980Full,
    0xEF2F118B5A0A6D1Full, 0x6D367ECF27CB09B7ull, 0x4F463F669E5FEA2Dull, 0x7527BAC7EBE5F17Bull,
    0x3D0739F78A5292EAull, 0x6BFB5FB11F8D5D08ull, 0x56033046FC7B6BABull, 0xF0CFBC209AF4361Dull,
    0xA9E391615EE61B08ull, 0x6599855F14A06840ull, 0x8DFFD8804D732731ull, 0x06061556CA73A8C9ull,
    0x60E27BC08C6B47C4ull, 0x19C367CDDCE8092Aull, 0x8359C4768B961CA6ull, 0xDDAF44D15719053Eull,
};
constexpr int kTwoOverPiBits = 64 * static_cast<int>(std::size(kTwoOverPi));

// pi/2 - 1 to 192 bits.
constexpr Fixed kHalfPiMinusOne = {0x14CF98E8, 0x52049C11, 0x01B839A2,
                                   0x898CC517, 0x42D18469, 0x921FB544};

// Bits i .. i+63 of 2/pi (bit 1 is the first after the point), zero beyond the table.
std::uint64_t TwoOverPiBits(int i) {
  const int index = i - 1, word = index / 64, shift = index % 64;
  auto at = [](int w) { return w < static_cast<int>(std::size(kTwoOverPi)) ? kTwoOverPi[w] : 0; };
  return shift == 0 ? at(word) : at(word) << shift | at(word + 1) >> (64 - shift);
}

// 32 bits of a little-endian limb array starting at bit `from`, zero outside it.
std::uint32_t Bits32(const std::uint32_t* limbs, int count, int from) {
  const int index = from >= 0 ? from / 32 : -((31 - from) / 32), shift = from - 32 * index;
  auto at = [&](int k) { return k >= 0 && k < count ? limbs[k] : 0u; };
  return shift == 0 ? at(index)
                    : static_cast<std::uint32_t>(at(index) >> shift | std::uint64_t{at(index + 1)}
                                                                          << (32 - shift));
}

Fixed Add(const Fixed& a, const Fixed& b) {
  Fixed r;
  std::uint64_t carry = 0;
  for (int i = 0; i < 6; ++i) {
    const std::uint64_t s = std::uint64_t{a[i]} + b[i] + carry;
    r[i] = static_cast<std::uint32_t>(s);
    carry = s >> 32;
  }
  return r;
}

Fixed Sub(const Fixed& a, const Fixed& b) {
  Fixed r;
  std::uint64_t borrow = 0;
  for (int i = 0; i < 6; ++i) {
    const std::uint64_t d = std::uint64_t{a[i]} - b[i] - borrow;
    r[i] = static_cast<std::uint32_t>(d);
    borrow = d >> 63;
  }
  return r;
}

// The upper half of the 384-bit product: a * b truncated to 192 bits.
Fixed Mul(const Fixed& a, const Fixed& b) {
  std::array<std::uint32_t, 12> p{};
  for (int i = 0; i < 6; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < 6; ++j) {
      const std::uint64_t t = std::uint64_t{a[i]} * b[j] + p[i + j] + carry;
      p[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    p[i + 6] = static_cast<std::uint32_t>(carry);
  }
  return {p[6], p[7], p[8], p[9], p[10], p[11]};
}

Fixed DivSmall(const Fixed& a, std::uint32_t d) {
  Fixed r;
  std::uint64_t rem = 0;
  for (int i = 5; i >= 0; --i) {
    const std::uint64_t cur = rem << 32 | a[i];
    r[i] = static_cast<std::uint32_t>(cur / d);
    rem = cur % d;
  }
  return r;
}

bool IsZero(const Fixed& a) {
  return (a[0] | a[1] | a[2] | a[3] | a[4] | a[5]) == 0;
}

// Taylor series of sin r and of 1 - cos r for 0 <= r <= pi/4.
void SinCosKernel(const Fixed& r, Fixed& sinR, Fixed& oneMinusCosR) {
  const Fixed r2 = Mul(r, r);
  Fixed term = r;
  sinR = r;
  for (std::uint32_t n = 2; !IsZero(term); n += 2) {
    term = DivSmall(Mul(term, r2), n * (n + 1));
    sinR = n % 4 == 2 ? Sub(sinR, term) : Add(sinR, term);
  }
  term = DivSmall(r2, 2);
  oneMinusCosR = term;
  for (std::uint32_t n = 3; !IsZero(term); n += 2) {
    term = DivSmall(Mul(term, r2), n * (n + 1));
    oneMinusCosR = n % 4 == 3 ? Sub(oneMinusCosR, term) : Add(oneMinusCosR, term);
  }
}

// A fraction as the nearest extended value.
SoftExtended Rounded(bool negative, const Fixed& v) {
  int top = 5;
  while (top >= 0 && v[top] == 0) --top;
  if (top < 0) return SoftExtended::FromBits(negative, 0, 0);
  // The 128 bits from the highest one down, the rest folded into the lowest of them.
  const int from = 32 * top + 31 - std::countl_zero(v[top]) - 127;
  UInt128 sig = 0;
  for (int k = 96; k >= 0; k -= 32) sig = sig << 32 | Bits32(v.data(), 6, from + k);
  bool rest = false;
  for (int b = 0; b < from; b += 32) {
    const int width = from - b < 32 ? from - b : 32;
    rest = rest || (Bits32(v.data(), 6, b) & (width == 32 ? ~0u : (1u << width) - 1)) != 0;
  }
  return RoundToExtended(negative, sig | (rest ? 1 : 0), from - 192);
}

struct SinCosPair {
  SoftExtended sin, cos;
};

SinCosPair ComputeSinCos(SoftExtended x) {
  constexpr SoftExtended kNan = SoftExtended::FromBits(true, 0x7FFF, 0xC000'0000'0000'0000);
  if (x.IsNan() || x.IsInf()) return {kNan, kNan};
  const std::uint64_t m = x.significand();
  const int e = x.exponent();
  const int exp2 = (e == 0 ? 1 : e) - 16383 - 63;  // x = m * 2^exp2
  // Below 2^-33 the rounded results are x and 1.
  if (m == 0 || static_cast<int>(std::bit_width(m)) + exp2 <= -33) return {x, SoftExtended(1)};
  if (exp2 > kTwoOverPiBits - 320 - 64) return {kNan, kNan};  // beyond any angle of the program

  // y = |x| * 2/pi from a 320-bit window of 2/pi: bits before the window only add multiples of
  // 4 to y, bits after it less than 2^-250.
  const int first = exp2 - 1 > 1 ? exp2 - 1 : 1;
  std::array<std::uint32_t, 10> window;  // lowest limb first
  for (int k = 0; k < 5; ++k) {
    const std::uint64_t w = TwoOverPiBits(first + 64 * k);
    window[9 - 2 * k] = static_cast<std::uint32_t>(w >> 32);
    window[8 - 2 * k] = static_cast<std::uint32_t>(w);
  }
  const std::uint32_t mLimbs[2] = {static_cast<std::uint32_t>(m),
                                   static_cast<std::uint32_t>(m >> 32)};
  std::array<std::uint32_t, 12> p{};  // m * window
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < 10; ++j) {
      const std::uint64_t t = std::uint64_t{mLimbs[i]} * window[j] + p[i + j] + carry;
      p[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    p[i + 10] = static_cast<std::uint32_t>(carry);
  }
  // p carries `point` fraction bits; take the 192 below the point and the two above it.
  const int point = first + 320 - 1 - exp2;
  Fixed f;
  for (int k = 0; k < 6; ++k) f[k] = Bits32(p.data(), 12, point - 192 + 32 * k);
  const int quadrant = static_cast<int>(Bits32(p.data(), 12, point) & 3);

  // The angle f*pi/2 of the quadrant, folded into 0..pi/4.
  const bool upperHalf = f[5] >> 31 != 0;
  const Fixed g = upperHalf ? Sub(Fixed{}, f) : f;  // 1 - f modulo 1
  const Fixed r = Add(g, Mul(g, kHalfPiMinusOne));
  Fixed sinR, oneMinusCosR;
  SinCosKernel(r, sinR, oneMinusCosR);
  // cos r = 1 - (1 - cos r); a zero r leaves a cosine of exactly 1.
  const SoftExtended cosR =
      IsZero(oneMinusCosR) ? SoftExtended(1) : Rounded(false, Sub(Fixed{}, oneMinusCosR));
  const SoftExtended sinRounded = Rounded(false, sinR);
  // Within the quadrant the folded angle swaps the two; the quadrant turns and negates them.
  const SoftExtended sinA = upperHalf ? cosR : sinRounded, cosA = upperHalf ? sinRounded : cosR;
  SinCosPair result;
  switch (quadrant) {
    case 0:
      result = {sinA, cosA};
      break;
    case 1:
      result = {cosA, -sinA};
      break;
    case 2:
      result = {-sinA, -cosA};
      break;
    default:
      result = {-cosA, sinA};
      break;
  }
  if (x.negative()) result.sin = -result.sin;
  return result;
}

// A run asks for the sine and cosine of the same angle in several places: one evaluation serves
// them all.
SinCosPair SinCos(SoftExtended x) {
  thread_local SoftExtended lastArgument;
  thread_local SinCosPair lastResult = ComputeSinCos(lastArgument);
  if (x.negative() != lastArgument.negative() || x.exponent() != lastArgument.exponent() ||
      x.significand() != lastArgument.significand()) {
    lastResult = ComputeSinCos(x);
    lastArgument = x;
  }
  return lastResult;
}

}  // namespace

SoftExtended Sin(SoftExtended x) {
  return SinCos(x).sin;
}

SoftExtended Cos(SoftExtended x) {
  return SinCos(x).cos;
}

}  // namespace spiegel
