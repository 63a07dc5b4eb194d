// Number texts with the user's decimal separator: reading fields, the log's and the status
// bar's number patterns.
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

// Pattern formatting for "0.##" (log) and "0.00" (status bar): at most two decimals, rounded
// half away from zero on the 18-digit decimal form, no "-0", scientific form from 1E18 on.
std::string FormatFloat(std::string_view pattern, double value, std::string_view separator);

// FormatFloat written to `out`, which has room for kMaxFloatText characters; returns the end.
// For building lines without temporary strings. Separators are at most kMaxSeparator bytes.
inline constexpr std::size_t kMaxSeparator = 8;
inline constexpr std::size_t kMaxFloatText = 48 + kMaxSeparator;
char* WriteFloat(char* out, std::string_view pattern, double value, std::string_view separator);

// The same by way of the full 18-digit decimal form; FormatFloat takes this road only where its
// shortcut cannot decide, and the tests hold the two against each other.
std::string FormatFloatExact(std::string_view pattern, double value, std::string_view separator);

std::string IntToStr(std::int64_t value);

// printf's "%.*e" with '.' as the point: where the C++ library lacks floating-point to_chars the
// formatting takes this road; compiled everywhere so the tests can hold it against to_chars.
std::string_view ScientificTextPrintf(char (&buf)[64], double magnitude, int precision);

}  // namespace spiegel
