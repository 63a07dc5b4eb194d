/*
 * Converts, divides and adds numbers, raising ArithmeticError with the matching fault when a
 * result cannot be represented.
 */
#include "checked_math.h"

#include <cmath>
#include <limits>

#include "errors.h"

namespace spiegel {

double ToDouble(Extended v) {
  if (IsNan(v)) throw ArithmeticError(FpFault::InvalidOperation);
  // A finite extended value can become infinite by this rounding, so the overflow test has to
  // follow it.
  const double d = NearestDouble(v);
  if (std::isinf(d)) throw ArithmeticError(FpFault::Overflow);
  return d;
}

Extended Divide(Extended a, Extended b) {
  if (b == 0) {
    throw ArithmeticError(a == 0 || IsNan(a) ? FpFault::InvalidOperation : FpFault::DivisionByZero);
  }
  return a / b;
}

std::int32_t RoundToInt32(Extended v) {
  if (IsNan(v)) throw ArithmeticError(FpFault::InvalidOperation);
  // Beyond the 64-bit range the smallest value, which the range test rejects as well.
  const std::int64_t r = RoundToInt64(v);
  // Tested after rounding: 2147483647.4 still fits, while 2147483647.5 goes to the even 2147483648
  // and overflows.
  if (r < std::numeric_limits<std::int32_t>::min() ||
      r > std::numeric_limits<std::int32_t>::max()) {
    throw ArithmeticError(FpFault::Overflow);
  }
  return static_cast<std::int32_t>(r);
}

std::int32_t AddInt32(std::int32_t a, std::int32_t b) {
  std::int32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) throw ArithmeticError(FpFault::Overflow);
  return sum;
}

}  // namespace spiegel
