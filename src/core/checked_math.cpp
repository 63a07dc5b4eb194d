#include "checked_math.h"

#include <cmath>
#include <limits>

#include "errors.h"

namespace spiegel {

double ToDouble(long double v) {
  if (std::isnan(v)) throw ArithmeticError(FpFault::InvalidOperation);
  const double d = static_cast<double>(v);
  if (std::isinf(d)) throw ArithmeticError(FpFault::Overflow);
  return d;
}

long double Divide(long double a, long double b) {
  if (b == 0) {
    throw ArithmeticError(a == 0 || std::isnan(a) ? FpFault::InvalidOperation
                                                  : FpFault::DivisionByZero);
  }
  return a / b;
}

std::int32_t RoundToInt32(long double v) {
  if (std::isnan(v)) throw ArithmeticError(FpFault::InvalidOperation);
  // llrint rounds in the current mode, round-to-nearest-even, in one instruction: no saving
  // of the environment (nearbyint) and no switch of the rounding mode (a cast). Beyond the
  // 64-bit range it yields the smallest value, which the range test rejects as well.
  const long long r = std::llrint(v);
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
