// The software extended type against the hardware's x87 arithmetic: every operation must give
// the same bits, so the browser's construction takes the desktop's values.
#include "soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "extended.h"

#ifdef SPIEGEL_HARDWARE_EXTENDED

namespace spiegel {
namespace {

using Hard = long double;

::testing::AssertionResult SameBits(Hard expected, SoftExtended actual) {
  const SoftExtended e = ToSoft(expected);
  if (std::isnan(expected) && actual.IsNan()) return ::testing::AssertionSuccess();
  if (e.negative() == actual.negative() && e.exponent() == actual.exponent() &&
      e.significand() == actual.significand()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::hexfloat << "hardware " << expected << ", software " << FromSoft(actual);
}

Hard Bits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
  return FromSoft(SoftExtended::FromBits(negative, exponent, significand));
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Operands chosen where rounding is delicate: exact ties (to even up and down), carries out of
// the significand, cancellation, far-apart exponents, the largest and smallest normals, zeros of
// both signs, infinities, and values the construction makes from doubles.
std::vector<Hard> HardOperands() {
  std::vector<Hard> v = {
      0.0L,
      -0.0L,
      1.0L,
      -1.0L,
      3.0L,
      0.1L,
      1.2L,
      180.0L,
      3.14159265358979323846264338327950288L,
      Bits(false, 0x3FFF, ~std::uint64_t{0}),  // just below 2
      Bits(false, 0x3FFF, kTop | 1),           // just above 1
      Bits(true, 0x3FFF, kTop | 3),            // odd last bit
      Bits(false, 0x3FBF, kTop),               // 2^-64: half an ulp of 1
      Bits(false, 0x3FC0, kTop),               // 2^-63
      Bits(false, 0x3FBE, kTop | 1),           // a little more than a quarter ulp of 1
      Bits(false, 0x7FFE, ~std::uint64_t{0}),  // the largest finite value
      Bits(false, 0x0001, kTop),               // the smallest normal
      Bits(false, 0x0000, 1),                  // the smallest subnormal
      Bits(false, 0x0000, kTop - 1),           // the largest subnormal
      std::numeric_limits<Hard>::infinity(),
      -std::numeric_limits<Hard>::infinity(),
      static_cast<Hard>(DBL_MAX),
      static_cast<Hard>(DBL_MIN),
      static_cast<Hard>(std::numeric_limits<double>::denorm_min()),
      Hard(1ull << 53) + 1,  // a tie when rounded to double
      Hard(1ull << 53) + 3,
      -459.8076211353316L,
      328.57142857142857L,
      1e300L,
      -1e-300L,
  };
  return v;
}

// Random values with random exponents in a band and random significands, some with long runs
// of ones or zeros at the end so that sums and products land on ties.
std::vector<Hard> RandomOperands(int count, int exponentSpread, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::vector<Hard> v;
  for (int i = 0; i < count; ++i) {
    std::uint64_t mant = gen() | kTop;
    switch (gen() % 4) {
      case 0:
        mant &= ~((std::uint64_t{1} << (gen() % 60)) - 1);  // trailing zeros
        break;
      case 1:
        mant |= (std::uint64_t{1} << (gen() % 60)) - 1;  // trailing ones
        break;
      default:
        break;
    }
    const int exponent =
        0x3FFF + static_cast<int>(gen() % (2 * exponentSpread + 1)) - exponentSpread;
    v.push_back(Bits(gen() % 2 == 0, static_cast<std::uint16_t>(exponent), mant));
  }
  return v;
}

TEST(SoftExtended, BinaryOperationsMatchTheHardwareOnHardCases) {
  const std::vector<Hard> ops = HardOperands();
  for (Hard a : ops) {
    for (Hard b : ops) {
      const SoftExtended sa = ToSoft(a), sb = ToSoft(b);
      EXPECT_TRUE(SameBits(a + b, sa + sb)) << std::hexfloat << a << " + " << b;
      EXPECT_TRUE(SameBits(a - b, sa - sb)) << std::hexfloat << a << " - " << b;
      EXPECT_TRUE(SameBits(a * b, sa * sb)) << std::hexfloat << a << " * " << b;
      EXPECT_TRUE(SameBits(a / b, sa / sb)) << std::hexfloat << a << " / " << b;
      EXPECT_EQ(a < b, sa < sb) << std::hexfloat << a << " < " << b;
      EXPECT_EQ(a == b, sa == sb) << std::hexfloat << a << " == " << b;
      EXPECT_EQ(a >= b, sa >= sb) << std::hexfloat << a << " >= " << b;
    }
  }
}

TEST(SoftExtended, BinaryOperationsMatchTheHardwareOnRandomOperands) {
  // Close exponents make cancellations and ties; wide ones make far-apart alignments.
  for (const int spread : {2, 70, 200}) {
    const std::vector<Hard> a = RandomOperands(20000, spread, 11 + spread);
    const std::vector<Hard> b = RandomOperands(20000, spread, 97 + spread);
    for (std::size_t i = 0; i < a.size(); ++i) {
      const SoftExtended sa = ToSoft(a[i]), sb = ToSoft(b[i]);
      ASSERT_TRUE(SameBits(a[i] + b[i], sa + sb)) << std::hexfloat << a[i] << " + " << b[i];
      ASSERT_TRUE(SameBits(a[i] - b[i], sa - sb)) << std::hexfloat << a[i] << " - " << b[i];
      ASSERT_TRUE(SameBits(a[i] * b[i], sa * sb)) << std::hexfloat << a[i] << " * " << b[i];
      ASSERT_TRUE(SameBits(a[i] / b[i], sa / sb)) << std::hexfloat << a[i] << " / " << b[i];
    }
  }
}

TEST(SoftExtended, ProductsAndQuotientsReachTheSubnormalsAndTheTopLikeTheHardware) {
  const std::vector<Hard> a = RandomOperands(5000, 16000, 5);
  const std::vector<Hard> b = RandomOperands(5000, 16000, 6);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const SoftExtended sa = ToSoft(a[i]), sb = ToSoft(b[i]);
    ASSERT_TRUE(SameBits(a[i] * b[i], sa * sb)) << std::hexfloat << a[i] << " * " << b[i];
    ASSERT_TRUE(SameBits(a[i] / b[i], sa / sb)) << std::hexfloat << a[i] << " / " << b[i];
  }
}

TEST(SoftExtended, SquareRootMatchesTheHardware) {
  std::vector<Hard> ops = HardOperands();
  for (Hard v : RandomOperands(50000, 300, 3)) ops.push_back(v);
  // Squares of odd integers and their neighbours: exact roots and the cases next to them.
  for (std::uint64_t k = (std::uint64_t{1} << 31) + 1; k < (std::uint64_t{1} << 31) + 400; k += 2) {
    const Hard square = Hard(k) * Hard(k);
    ops.push_back(square);
    ops.push_back(std::nextafterl(square, 0));
    ops.push_back(std::nextafterl(square, INFINITY));
  }
  for (Hard v : ops) {
    ASSERT_TRUE(SameBits(std::sqrt(v), Sqrt(ToSoft(v)))) << std::hexfloat << "sqrt " << v;
  }
}

TEST(SoftExtended, ConversionsMatchTheHardware) {
  std::mt19937_64 gen(8);
  std::vector<double> doubles = {0.0,
                                 -0.0,
                                 1.0,
                                 -2.5,
                                 0.1,
                                 DBL_MAX,
                                 -DBL_MAX,
                                 DBL_MIN,
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::infinity()};
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = gen();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isnan(d)) doubles.push_back(d);
  }
  for (double d : doubles) ASSERT_TRUE(SameBits(Hard(d), SoftExtended(d))) << std::hexfloat << d;

  const std::int64_t ints[] = {
      0, 1, -1, 7, -180, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN, (std::int64_t{1} << 53) + 1};
  for (std::int64_t i : ints) ASSERT_TRUE(SameBits(Hard(i), SoftExtended(i))) << i;

  // To double: ties at the 53rd bit, carries into the next power of two, the double's
  // subnormal range and overflow.
  std::vector<Hard> ops = HardOperands();
  for (Hard v : RandomOperands(20000, 1100, 9)) ops.push_back(v);
  for (Hard v : RandomOperands(5000, 16000, 10)) ops.push_back(v);
  for (std::uint64_t low : {0x400ull, 0x3FFull, 0x401ull, 0xC00ull, 0x7FFull}) {
    ops.push_back(Bits(false, 0x3FFF, kTop | low));
    ops.push_back(Bits(false, 0x3FFF, ~std::uint64_t{0} - 0xFFF + low));
    ops.push_back(Bits(false, 0x3C01 - 52, kTop | low));  // around the double subnormals
  }
  for (Hard v : ops) {
    const double expected = static_cast<double>(v);
    const double actual = ToSoft(v).ToDouble();
    ASSERT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0)
        << std::hexfloat << v << " gave " << actual << " instead of " << expected;
  }

  // To integers, halves to even; outside the 64-bit range the hardware's indefinite value.
  std::vector<Hard> rounding = {0.5L,     1.5L,  2.5L,    -0.5L,    -1.5L, -2.5L,
                                0.49999L, 1e18L, 9.3e18L, -9.3e18L, 1e30L, 4294967295.5L};
  for (Hard v : RandomOperands(20000, 70, 12)) rounding.push_back(v);
  for (Hard v : rounding) ASSERT_EQ(std::llrint(v), ToSoft(v).RoundToInt64()) << std::hexfloat << v;
}

// The construction's constants take the hardware's values of the decimal literals.
TEST(SoftExtended, ConstantsFromBitsAreTheNearestExtendedValues) {
  EXPECT_EQ(ExtendedFromBits(false, 0x4000, 0xC90F'DAA2'2168'C235),
            3.14159265358979323846264338327950288L);
  EXPECT_EQ(ExtendedFromBits(false, 0x3FFF, 0x9999'9999'9999'999A), 1.2L);
}

}  // namespace
}  // namespace spiegel

#endif  // SPIEGEL_HARDWARE_EXTENDED
