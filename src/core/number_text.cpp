#include "number_text.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "errors.h"

namespace spiegel {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// The decimal form d.ddd…e±x of a finite non-negative value with `precision` decimals, '.' as
// the point. std::to_chars where the C++ library has it for floating point; elsewhere the C
// library's printf, which is exact for doubles as well (and runs under the C locale there).
std::string_view ScientificText(char (&buf)[64], double magnitude, int precision) {
#if defined(__cpp_lib_to_chars)
  const auto res =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision);
  return {buf, static_cast<std::size_t>(res.ptr - buf)};
#else
  return ScientificTextPrintf(buf, magnitude, precision);
#endif
}

// strtod under the C locale, whatever locale the application has set.
double ParseCanonical(const std::string& text, bool& overflow) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  const double v = strtod_l(text.c_str(), nullptr, c_locale);
  overflow = std::isinf(v);
  return v;
}

}  // namespace

std::optional<double> TextToFloat(std::string_view text, std::string_view separator) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  const std::string_view s = text.substr(begin, end - begin);

  std::string canonical;
  canonical.reserve(s.size() + 2);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) canonical += s[i++];
  const std::size_t mantissaStart = i;
  i = SkipDigits(s, i);
  bool mantissaHasDigit = i > mantissaStart;
  canonical.append(s.substr(mantissaStart, i - mantissaStart));
  if (!separator.empty() && s.substr(i, separator.size()) == separator) {
    i += separator.size();
    const std::size_t fracStart = i;
    i = SkipDigits(s, i);
    mantissaHasDigit = mantissaHasDigit || i > fracStart;
    canonical += '.';
    canonical.append(s.substr(fracStart, i - fracStart));
  }
  if (i == mantissaStart) return std::nullopt;  // neither digits nor a separator
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    canonical += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) canonical += s[i++];
    const std::size_t expStart = i;
    i = SkipDigits(s, i);
    if (i == expStart) return std::nullopt;
    canonical.append(s.substr(expStart, i - expStart));
  }
  if (i != s.size()) return std::nullopt;
  // A lone separator reads as 0 (strtod would want a digit).
  if (!mantissaHasDigit) return canonical.starts_with('-') ? -0.0 : 0.0;
  bool overflow = false;
  const double v = ParseCanonical(canonical, overflow);
  if (overflow) return std::nullopt;
  return v;
}

namespace {

std::string WithSeparator(std::string s, std::string_view separator) {
  const auto dot = s.find('.');
  if (dot != std::string::npos) s.replace(dot, 1, separator);
  return s;
}

// Values of 1E18 and more: general format with 15 significant digits, "E" and the exponent
// without a plus sign or leading zeros.
std::string Scientific(double magnitude, bool negative, std::string_view separator) {
  char buf[64];
  const std::string_view text = ScientificText(buf, magnitude, 14);
  const auto e = text.find('e');
  std::string mantissa(text.substr(0, e));
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  std::string out = negative ? "-" : "";
  out += WithSeparator(mantissa, separator);
  out += 'E';
  out += std::to_string(exponent);
  return out;
}

// Two decimals without the decimal string: |value|·100 is an exact binary fraction, so its
// fractional part decides the rounding, unless it lies so close to one half that the 18-digit
// rounding of the value could tip it; those few take the exact road.
char* WriteTwoDecimalsFast(char* out, double value, int minDecimals, std::string_view separator) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15)) return nullptr;
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // magnitude = mantissa · 2^-shift; below 1e15 < 2^50 the shift is at least 2
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int shift = biased == 0 ? 1074 : 1075 - biased;
  const std::uint64_t scaled = mantissa * 100;  // below 2^60
  std::uint64_t hundredths = 0;
  if (shift < 64) {
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest != half) {
      const double distance = static_cast<double>(rest > half ? rest - half : half - rest);
      if (distance * 5e16 <= static_cast<double>(scaled)) return nullptr;
    }
    hundredths = (scaled >> shift) + (rest >= half);
  }  // else |value|·100 < 2^60 / 2^64: rounds to zero
  const std::uint64_t integer = hundredths / 100;
  const unsigned decimals = static_cast<unsigned>(hundredths % 100);

  if (std::signbit(value) && hundredths != 0) *out++ = '-';
  out = std::to_chars(out, out + 20, integer).ptr;
  const int shown = std::max(decimals == 0 ? 0 : (decimals % 10 == 0 ? 1 : 2), minDecimals);
  if (shown > 0) {
    out = std::copy(separator.begin(), separator.end(), out);
    *out++ = static_cast<char>('0' + decimals / 10);
    if (shown == 2) *out++ = static_cast<char>('0' + decimals % 10);
  }
  return out;
}

// Two decimals by way of the decimal form, at least `minDecimals` (0 or 2) of them shown.
std::string ExactText(double value, int minDecimals, std::string_view separator) {
  constexpr int kMaxDecimals = 2;
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);

  // The decimal form with 18 significant digits: d.ddddddddddddddddde±x
  char buf[64];
  const std::string_view text = ScientificText(buf, magnitude, 17);
  const auto e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  if (exponent >= 18 && magnitude != 0) return Scientific(magnitude, negative, separator);

  std::string digits;  // the 18 significant digits
  digits.reserve(18);
  for (char c : text.substr(0, e)) {
    if (IsDigit(c)) digits += c;
  }

  // Keep the digits down to the last allowed decimal; round half away from zero on the next.
  const int kept = exponent + 1 + kMaxDecimals;
  std::string number;  // all kept digits, the last kMaxDecimals of them decimals
  if (magnitude == 0 || kept < 0) {
    number.clear();
  } else {
    number = digits.substr(0, std::min<std::size_t>(kept, digits.size()));
    if (static_cast<int>(number.size()) < kept) number.append(kept - number.size(), '0');
    if (kept < static_cast<int>(digits.size()) && digits[kept] >= '5') {
      int i = static_cast<int>(number.size()) - 1;
      while (i >= 0 && number[i] == '9') number[i--] = '0';
      if (i >= 0) {
        ++number[i];
      } else {
        number.insert(number.begin(), '1');
      }
    }
  }
  if (static_cast<int>(number.size()) < kMaxDecimals + 1) {
    number.insert(0, kMaxDecimals + 1 - number.size(), '0');
  }
  std::string integer = number.substr(0, number.size() - kMaxDecimals);
  std::string decimals = number.substr(number.size() - kMaxDecimals);
  const std::size_t firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
  const bool zero = integer == "0" && decimals.find_first_not_of('0') == std::string::npos;
  while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') {
    decimals.pop_back();
  }

  std::string out = negative && !zero ? "-" : "";
  out += integer;
  if (!decimals.empty()) {
    out += separator;
    out += decimals;
  }
  return out;
}

char* WriteTwoDecimals(char* out, double value, int minDecimals, std::string_view separator) {
  // Never a "nan" or "inf" in a text: such a value is the fault it came from.
  if (std::isnan(value)) throw ArithmeticError(FpFault::InvalidOperation);
  if (std::isinf(value)) throw ArithmeticError(FpFault::Overflow);
  if (separator.size() > kMaxSeparator) throw std::invalid_argument("decimal separator too long");
  if (char* end = WriteTwoDecimalsFast(out, value, minDecimals, separator)) return end;
  const std::string exact = ExactText(value, minDecimals, separator);
  return std::copy(exact.begin(), exact.end(), out);
}

}  // namespace

char* WriteUpToTwoDecimals(char* out, double value, std::string_view separator) {
  return WriteTwoDecimals(out, value, 0, separator);
}

std::string UpToTwoDecimals(double value, std::string_view separator) {
  char buf[kMaxFloatText];
  return std::string(buf, WriteTwoDecimals(buf, value, 0, separator));
}

std::string TwoDecimals(double value, std::string_view separator) {
  char buf[kMaxFloatText];
  return std::string(buf, WriteTwoDecimals(buf, value, 2, separator));
}

std::string UpToTwoDecimalsExact(double value, std::string_view separator) {
  return ExactText(value, 0, separator);
}

std::string TwoDecimalsExact(double value, std::string_view separator) {
  return ExactText(value, 2, separator);
}

std::string_view ScientificTextPrintf(char (&buf)[64], double magnitude, int precision) {
  const int n = std::snprintf(buf, sizeof buf, "%.*e", precision, magnitude);
  if (n <= 0 || n >= static_cast<int>(sizeof buf)) throw std::length_error("number text too long");
  // A locale's decimal comma becomes the point the callers look for.
  for (int i = 0; i < n; ++i) {
    if (buf[i] == ',') buf[i] = '.';
  }
  return {buf, static_cast<std::size_t>(n)};
}

}  // namespace spiegel
