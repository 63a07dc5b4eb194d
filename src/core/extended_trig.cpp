#include <array>
#include <bit>
#include <cstdint>

#include "extended.h"

namespace spiegel {

namespace {

// Fixed-point fractions in [0, 1) with 192 bits, lowest limb first; sums wrap modulo 1.
using Fixed = std::array<std::uint64_t, 3>;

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
constexpr Fixed kHalfPiMinusOne = {0x52049C1114CF98E8ull, 0x898CC51701B839A2ull,
                                   0x921FB54442D18469ull};

// Bits i .. i+63 of 2/pi (bit 1 is the first after the point), zero outside the table.
std::uint64_t TwoOverPiBits(int i) {
  std::uint64_t word = 0;
  for (int k = 0; k < 64; k += 32) {  // two halves keep every shift below 64
    std::uint64_t half = 0;
    for (int b = 0; b < 32; ++b) {
      const int bit = i + k + b;
      const int index = bit - 1;
      std::uint64_t v = 0;
      if (index >= 0 && index < kTwoOverPiBits) {
        v = kTwoOverPi[index / 64] >> (63 - index % 64) & 1;
      }
      half = half << 1 | v;
    }
    word = word << 32 | half;
  }
  return word;
}

Fixed Add(const Fixed& a, const Fixed& b) {
  Fixed r;
  UInt128 carry = 0;
  for (int i = 0; i < 3; ++i) {
    const UInt128 s = UInt128{a[i]} + b[i] + carry;
    r[i] = static_cast<std::uint64_t>(s);
    carry = s >> 64;
  }
  return r;
}

Fixed Sub(const Fixed& a, const Fixed& b) {
  Fixed r;
  std::uint64_t borrow = 0;
  for (int i = 0; i < 3; ++i) {
    const std::uint64_t d = a[i] - b[i] - borrow;
    borrow = (a[i] < b[i] || (a[i] == b[i] && borrow)) ? 1 : 0;
    r[i] = d;
  }
  return r;
}

// The upper half of the 384-bit product: a * b truncated to 192 bits.
Fixed Mul(const Fixed& a, const Fixed& b) {
  std::array<std::uint64_t, 6> p{};
  for (int i = 0; i < 3; ++i) {
    UInt128 carry = 0;
    for (int j = 0; j < 3; ++j) {
      const UInt128 t = UInt128{a[i]} * b[j] + p[i + j] + carry;
      p[i + j] = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
    p[i + 3] = static_cast<std::uint64_t>(carry);
  }
  return {p[3], p[4], p[5]};
}

Fixed DivSmall(const Fixed& a, std::uint64_t d) {
  Fixed r;
  UInt128 rem = 0;
  for (int i = 2; i >= 0; --i) {
    const UInt128 cur = rem << 64 | a[i];
    r[i] = static_cast<std::uint64_t>(cur / d);
    rem = cur % d;
  }
  return r;
}

bool IsZero(const Fixed& a) {
  return (a[0] | a[1] | a[2]) == 0;
}

// Taylor series of sin r and of 1 - cos r for 0 <= r <= pi/4.
void SinCosKernel(const Fixed& r, Fixed& sinR, Fixed& oneMinusCosR) {
  const Fixed r2 = Mul(r, r);
  Fixed term = r;
  sinR = r;
  for (std::uint64_t n = 2; !IsZero(term); n += 2) {
    term = DivSmall(Mul(term, r2), n * (n + 1));
    sinR = n % 4 == 2 ? Sub(sinR, term) : Add(sinR, term);
  }
  term = DivSmall(r2, 2);
  oneMinusCosR = term;
  for (std::uint64_t n = 3; !IsZero(term); n += 2) {
    term = DivSmall(Mul(term, r2), n * (n + 1));
    oneMinusCosR = n % 4 == 3 ? Sub(oneMinusCosR, term) : Add(oneMinusCosR, term);
  }
}

// A fraction as the nearest extended value.
SoftExtended Rounded(bool negative, const Fixed& v) {
  int lz = 0;
  Fixed n = v;
  while (n[2] == 0 && lz < 192) {  // whole limbs first
    n = {0, n[0], n[1]};
    lz += 64;
  }
  if (lz >= 192) return SoftExtended::FromBits(negative, 0, 0);
  const int bits = std::countl_zero(n[2]);
  if (bits > 0) {
    n = {n[0] << bits, n[1] << bits | n[0] >> (64 - bits), n[2] << bits | n[1] >> (64 - bits)};
    lz += bits;
  }
  const UInt128 sig = UInt128{n[2]} << 64 | n[1] | (n[0] != 0 ? 1 : 0);
  return RoundToExtended(negative, sig, -128 - lz);
}

enum class Want { Sin, Cos };

SoftExtended SinOrCos(SoftExtended x, Want want) {
  constexpr SoftExtended kNan = SoftExtended::FromBits(true, 0x7FFF, 0xC000'0000'0000'0000);
  if (x.IsNan() || x.IsInf()) return kNan;
  const std::uint64_t m = x.significand();
  const int e = x.exponent();
  const int exp2 = (e == 0 ? 1 : e) - 16383 - 63;  // x = m * 2^exp2
  // Below 2^-33 the rounded results are x and 1.
  if (m == 0 || static_cast<int>(std::bit_width(m)) + exp2 <= -33) {
    return want == Want::Sin ? x : SoftExtended(1);
  }
  if (exp2 > kTwoOverPiBits - 320 - 64) return kNan;  // beyond any argument the program makes

  // y = |x| * 2/pi from a 320-bit window of 2/pi: bits before the window only add multiples of
  // 4 to y, bits after it less than 2^-250.
  const int first = exp2 - 1 > 1 ? exp2 - 1 : 1;
  std::array<std::uint64_t, 5> window;  // lowest word first
  for (int k = 0; k < 5; ++k) window[4 - k] = TwoOverPiBits(first + 64 * k);
  std::array<std::uint64_t, 6> p{};  // m * window
  UInt128 carry = 0;
  for (int k = 0; k < 5; ++k) {
    const UInt128 t = UInt128{m} * window[k] + carry;
    p[k] = static_cast<std::uint64_t>(t);
    carry = t >> 64;
  }
  p[5] = static_cast<std::uint64_t>(carry);
  // p carries `point` fraction bits; take the 192 below the point and the two above it.
  const int point = first + 320 - 1 - exp2;
  auto bitsAt = [&p](int from) {  // 64 bits of p starting at bit `from`, zero beyond
    std::uint64_t w = 0;
    for (int b = 63; b >= 0; --b) {
      const int bit = from + b;
      w = w << 1 | (bit >= 0 && bit < 384 ? p[bit / 64] >> (bit % 64) & 1 : 0);
    }
    return w;
  };
  const Fixed f = {bitsAt(point - 192), bitsAt(point - 128), bitsAt(point - 64)};
  int quadrant = static_cast<int>(bitsAt(point) & 3);

  // The angle f*pi/2 of the quadrant, folded into 0..pi/4.
  const bool upperHalf = f[2] >> 63 != 0;
  const Fixed g = upperHalf ? Sub(Fixed{0, 0, 0}, f) : f;  // 1 - f modulo 1
  const Fixed r = Add(g, Mul(g, kHalfPiMinusOne));
  Fixed sinR, oneMinusCosR;
  SinCosKernel(r, sinR, oneMinusCosR);
  // cos r = 1 - (1 - cos r); a zero r leaves a cosine of exactly 1.
  const bool cosIsOne = IsZero(oneMinusCosR);
  const Fixed cosR = Sub(Fixed{0, 0, 0}, oneMinusCosR);
  // sin and cos of the angle within its quadrant
  const bool swap = upperHalf;
  const bool sinPart = (want == Want::Sin) != (quadrant % 2 == 1) ? !swap : swap;
  const bool negative =
      want == Want::Sin ? (quadrant >= 2) != x.negative() : quadrant == 1 || quadrant == 2;
  if (sinPart) return Rounded(negative, sinR);
  if (cosIsOne) return negative ? SoftExtended(-1) : SoftExtended(1);
  return Rounded(negative, cosR);
}

}  // namespace

SoftExtended Sin(SoftExtended x) {
  return SinOrCos(x, Want::Sin);
}

SoftExtended Cos(SoftExtended x) {
  return SinOrCos(x, Want::Cos);
}

}  // namespace spiegel
