// Arithmetic that raises ArithmeticError instead of producing NaN or infinity.
// Intermediates run in Extended (the x87 extended format); results handed back are doubles.
#pragma once

#include <cstdint>

#include "extended.h"

namespace spiegel {

// Rounds an extended intermediate to double; NaN is an invalid operation,
// a value beyond the double range an overflow.
double ToDouble(Extended v);

// a / b with the faults of the division itself: 0/0 invalid, x/0 division by zero.
Extended Divide(Extended a, Extended b);

// Nearest integer, halves to the even neighbour; outside the 32-bit range an overflow.
std::int32_t RoundToInt32(Extended v);

// 32-bit addition that reports overflow instead of wrapping.
std::int32_t AddInt32(std::int32_t a, std::int32_t b);

}  // namespace spiegel
