/*
 * Pins down which FpFault each failing division, narrowing, rounding or addition raises, and the
 * results at the edges that still succeed. Calls expected to fail go to FaultOf as a lambda, which
 * turns the thrown ArithmeticError into a comparable value.
 */
#include "checked_math.h"

#include <gtest/gtest.h>

#include <limits>

#include "errors.h"

namespace spiegel {
namespace {

// If f returns normally, ADD_FAILURE has already failed the test, so the InvalidOperation returned
// then is only a filler.
FpFault FaultOf(auto&& f) {
  try {
    f();
  } catch (const ArithmeticError& e) {
    return e.fault();
  }
  ADD_FAILURE() << "no fault raised";
  return FpFault::InvalidOperation;
}

TEST(CheckedMath, FaultsAndTheirMessages) {
  EXPECT_EQ(FaultOf([] { Divide(0, 0); }), FpFault::InvalidOperation);
  EXPECT_EQ(FaultOf([] { Divide(1, 0); }), FpFault::DivisionByZero);
  EXPECT_EQ(FaultOf([] { ToDouble(1e308L * 10); }), FpFault::Overflow);
  EXPECT_EQ(FaultOf([] { ToDouble(std::numeric_limits<long double>::quiet_NaN()); }),
            FpFault::InvalidOperation);
  EXPECT_STREQ(ArithmeticError(FpFault::DivisionByZero).what(), "Gleitkommadivision durch Null");
  EXPECT_STREQ(ArithmeticError(FpFault::Overflow).what(), "Gleitkommaüberlauf");
}

TEST(CheckedMath, UnderflowIsNoFault) {
  // The product, 1e-420, lies below the smallest positive double (about 4.9e-324), so it becomes
  // zero without a fault.
  EXPECT_EQ(ToDouble(1e-320L * 1e-100L), 0.0);
}

TEST(RoundToInt32, HalvesGoToTheEvenNeighbour) {
  const struct {
    long double in;
    std::int32_t out;
  } cases[] = {{0.5L, 0},
               {1.5L, 2},
               {2.5L, 2},
               {-0.5L, 0},
               {-1.5L, -2},
               {188.6L, 189},
               {257.5L, 258},
               {256.5L, 256},
               {2147483647.4L, 2147483647},
               {-2147483648.5L, -2147483648}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt32(c.in), c.out) << static_cast<double>(c.in);
}

TEST(RoundToInt32, OutsideTheRangeIsAnOverflow) {
  // This tie goes to the even neighbour 2147483648, one past the maximum, while 2147483647.4 above
  // still rounds into range.
  EXPECT_EQ(FaultOf([] { RoundToInt32(2147483647.5L); }), FpFault::Overflow);
  EXPECT_EQ(FaultOf([] { RoundToInt32(-2147483649.0L); }), FpFault::Overflow);
  EXPECT_EQ(FaultOf([] { RoundToInt32(1e300L); }), FpFault::Overflow);
}

TEST(AddInt32, ReportsOverflowInsteadOfWrapping) {
  // The sum is exactly the largest int32; the next line goes 3 beyond it.
  EXPECT_EQ(AddInt32(2147483600, 47), 2147483647);
  EXPECT_EQ(FaultOf([] { AddInt32(2147483600, 50); }), FpFault::Overflow);
  EXPECT_EQ(FaultOf([] { AddInt32(-2147483600, -50); }), FpFault::Overflow);
}

}  // namespace
}  // namespace spiegel
