// Number texts with the user's decimal separator: reading fields, the log's and the status
// bar's number forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spiegel {

struct NumberLocale {
  std::string decimalSeparator = ".";
};

// Optional sign, digits, the separator, optional exponent (E or e, optional sign, digits);
// surrounding spaces ignored, tabs not; a lone separator reads as 0. A magnitude above the
// largest double fails; one below the smallest becomes the nearest double.
std::optional<double> TextToFloat(std::string_view text, std::string_view separator);

// The program's two number forms, with at most (UpToTwoDecimals: the log, the dragged values)
// or exactly (TwoDecimals: the status bar's scale) two decimals: rounded half away from zero on
// the 18-digit decimal form, no "-0", scientific form from 1E18 on.
std::string UpToTwoDecimals(double value, std::string_view separator);
std::string TwoDecimals(double value, std::string_view separator);

// UpToTwoDecimals written to `out`, which has room for kMaxFloatText characters; returns the
// end. For building lines without temporary strings. Separators are at most kMaxSeparator bytes.
inline constexpr std::size_t kMaxSeparator = 8;
inline constexpr std::size_t kMaxFloatText = 48 + kMaxSeparator;
char* WriteUpToTwoDecimals(char* out, double value, std::string_view separator);

// The same by way of the full 18-digit decimal form; the two forms take this road only where
// their shortcut cannot decide, and the tests hold the two against each other.
std::string UpToTwoDecimalsExact(double value, std::string_view separator);
std::string TwoDecimalsExact(double value, std::string_view separator);

// printf's "%.*e" with '.' as the point: where the C++ library lacks floating-point to_chars the
// formatting takes this road; compiled everywhere so the tests can hold it against to_chars.
std::string_view ScientificTextPrintf(char (&buf)[64], double magnitude, int precision);

}  // namespace spiegel
