// libFuzzer target for reading numbers. The first byte picks the decimal separator ("." or
// ","), the rest is the text. On every input:
//  - acceptance agrees with the grammar written independently as a regular expression;
//  - an accepted text gives the double that the C library reads from the same digits, and the
//    double printed with 17 digits reads back to itself;
//  - both number forms of the program never show NaN, infinity or a negative zero, and the
//    shortcut formatting agrees with the 18-digit road.
#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <utility>

#include "number_text.h"

namespace {

const std::regex& Grammar(char separator) {
  static const std::regex dot(R"(^ *[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]*)([eE][+-]?[0-9]+)? *$)");
  static const std::regex comma(R"(^ *[+-]?([0-9]+(,[0-9]*)?|,[0-9]*)([eE][+-]?[0-9]+)? *$)");
  return separator == '.' ? dot : comma;
}

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
  std::abort();
}

double CLibrary(std::string text, char separator) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  for (char& ch : text) {
    if (ch == separator) ch = '.';
  }
  const auto first = text.find_first_not_of(' ');
  text = text.substr(first);
  // a mantissa without digits ("." or "-.e5") reads as zero
  const auto exponent = text.find_first_of("eE");
  if (text.substr(0, exponent).find_first_of("0123456789") == std::string::npos) {
    return text[0] == '-' ? -0.0 : 0.0;
  }
  return strtod_l(text.c_str(), nullptr, c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = data[0] % 2 == 0 ? '.' : ',';
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string sep(1, separator);
  const auto value = spiegel::TextToFloat(text, sep);

  const bool grammatical =
      text.find('\0') == std::string::npos && std::regex_match(text, Grammar(separator));
  if (!grammatical) {
    if (value) Fail("accepted outside the grammar", text);
    return 0;
  }
  const double reference = CLibrary(text, separator);
  if (std::isinf(reference)) {
    if (value) Fail("accepted beyond the largest double", text);
    return 0;
  }
  if (!value) Fail("refused within the grammar", text);
  if (*value != reference || std::signbit(*value) != std::signbit(reference)) {
    Fail("read a different double", text);
  }
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.17g", *value);
  std::string again(printed);
  for (char& ch : again) {
    if (ch == '.') ch = separator;
  }
  const auto back = spiegel::TextToFloat(again, sep);
  if (!back || *back != *value) Fail("no round trip", text);

  using Form = std::string (*)(double, std::string_view);
  const std::pair<Form, Form> forms[] = {
      {&spiegel::UpToTwoDecimals, &spiegel::UpToTwoDecimalsExact},
      {&spiegel::TwoDecimals, &spiegel::TwoDecimalsExact},
  };
  for (const auto& [form, exact] : forms) {
    const std::string shown = form(*value, sep);
    if (shown.find("nan") != std::string::npos || shown.find("inf") != std::string::npos ||
        shown == "-0" || shown.rfind("-0" + sep + "00", 0) == 0) {
      Fail("formatted badly", text);
    }
    if (shown != exact(*value, sep)) Fail("shortcut differs", text);
  }
  return 0;
}
