/*
 * Tests number conversion in both directions. TextToFloat reads a typed number under a given
 * decimal separator and yields nullopt for a text it refuses; UpToTwoDecimals and TwoDecimals
 * write a number with at most or exactly two decimals. Tables pin the grammar and the rounding on
 * chosen values. Seeded random values then hold each formatter to its Exact counterpart and
 * ScientificTextPrintf to std::to_chars, so that the different roads to the same text cannot drift
 * apart.
 */
#include "number_text.h"

#include "errors.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace spiegel {
namespace {

// An empty value means the text must be refused, which is not the same as 0: a lone separator
// reads as 0, an empty text is refused.
struct ReadCase {
  std::string text;
  std::string separator;
  std::optional<double> value;
};

// Spaces are skipped at the ends but not between digits, and an exponent needs a number before it
// and a digit after it. Too large a number is refused, whereas too small a one becomes 0.
TEST(TextToFloat, Grammar) {
  const double kMin = std::numeric_limits<double>::denorm_min();
  const ReadCase cases[] = {
      {"30", ".", 30},
      {"-12.5", ".", -12.5},
      {"+7", ".", 7},
      {"  42  ", ".", 42},
      {"1,5", ",", 1.5},
      {"1.5", ",", std::nullopt},
      {"1,5", ".", std::nullopt},  // no thousands separator
      {"1.", ".", 1},
      {".5", ".", 0.5},
      {".", ".", 0},  // a lone separator reads as 0
      {",", ",", 0},
      {"-.", ".", 0},
      {"2e3", ".", 2000},
      {"2E-3", ".", 0.002},
      {"2.5e+2", ".", 250},
      {"1E400", ".", std::nullopt},  // above the largest double
      {"-1E400", ".", std::nullopt},
      {"1E-400", ".", 0},  // below the smallest: the nearest double
      {"4.9E-324", ".", kMin},
      {"1.7976931348623157E308", ".", std::numeric_limits<double>::max()},
      {"\t1", ".", std::nullopt},  // a tab is no space
      {"1\t", ".", std::nullopt},
      {"", ".", std::nullopt},
      {"   ", ".", std::nullopt},
      {"+", ".", std::nullopt},
      {"-", ".", std::nullopt},
      {"1e", ".", std::nullopt},
      {"1e+", ".", std::nullopt},
      {"e5", ".", std::nullopt},
      {"abc", ".", std::nullopt},
      {"1 000", ".", std::nullopt},
      {"nan", ".", std::nullopt},
      {"inf", ".", std::nullopt},
      {"0x10", ".", std::nullopt},
      {"1..2", ".", std::nullopt},
      {"--1", ".", std::nullopt},
      {"\xd9\xa3", ".", std::nullopt},  // ARABIC-INDIC DIGIT THREE
      {"1٫5", "٫", 1.5},                // a separator of more than one byte
  };
  for (const ReadCase& c : cases) {
    const auto got = TextToFloat(c.text, c.separator);
    // This has to be an ASSERT: the comparison below dereferences c.value, which is sound only
    // once both are known to be present or both absent.
    ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (got) {
      // Compared without tolerance, so reading must hit the very double of the literal. The sign
      // of a zero goes unchecked, since -0.0 equals 0.0.
      EXPECT_EQ(*got, *c.value) << '"' << c.text;
    }
  }
}

// The magnitude decides, not the length: a 1 behind 100000 zeros after the point underflows to 0,
// and a 3 with 300 zeros must be exactly the double 3e300.
TEST(TextToFloat, VeryLongDigitStrings) {
  const std::string ones(100000, '1');
  EXPECT_FALSE(TextToFloat(ones, ".").has_value());  // 1.1E99999
  const auto small = TextToFloat("0." + std::string(100000, '0') + "1", ".");
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(*small, 0);
  const auto exact = TextToFloat("3" + std::string(300, '0'), ".");
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(*exact, 3e300);
}

struct FormatCase {
  double value;
  const char* dot;    // under "."
  const char* comma;  // under ","
};

// Ties round away from zero: 0.125 is exact in binary and gives 0.13, its negative -0.13. Trailing
// zeros are dropped, and a result of zero carries no minus. From 1E18 on the text has an exponent
// and at most 15 significant digits; 999999999999999999.0 belongs there because its nearest double
// is 1e18.
TEST(UpToTwoDecimals, TheLogForm) {
  const FormatCase cases[] = {
      {0.7142857142857143, "0.71", "0,71"},
      {-1.0000000000000002, "-1", "-1"},
      {0.125, "0.13", "0,13"},
      {-0.125, "-0.13", "-0,13"},
      {-0.001, "0", "0"},
      {0.004, "0", "0"},
      {0.005, "0.01", "0,01"},  // 5.00000000000000010E-3 on 18 digits
      {1.005, "1", "1"},        // 1.00499999999999989
      {0.0, "0", "0"},
      {-0.0, "0", "0"},
      {328.57142857142856, "328.57", "328,57"},
      {459.8076211353316, "459.81", "459,81"},
      {200, "200", "200"},
      {8388608, "8388608", "8388608"},
      {103.4, "103.4", "103,4"},
      {0.995, "0.99", "0,99"},  // 9.94999999999999996E-1: judged on 18 digits
      {9.995, "9.99", "9,99"},
      {-9.999, "-10", "-10"},
      {1.5e-300, "0", "0"},
      {999999999999999999.0, "1E18", "1E18"},
      {1e18, "1E18", "1E18"},
      {-1.5e20, "-1.5E20", "-1,5E20"},
      {1.234567890123456789e25, "1.23456789012346E25", "1,23456789012346E25"},
      {1.7976931348623157e308, "1.79769313486232E308", "1,79769313486232E308"},
      {123456789012345678.0, "123456789012345680", "123456789012345680"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(UpToTwoDecimals(c.value, "."), c.dot) << c.value;
    EXPECT_EQ(UpToTwoDecimals(c.value, ","), c.comma) << c.value;
  }
}

// TextToFloat refuses "nan" and "inf", so such a text could not be read back either.
TEST(NumberForms, NaNAndInfinityAreFaultsNotTexts) {
  EXPECT_THROW(UpToTwoDecimals(std::numeric_limits<double>::quiet_NaN(), "."), ArithmeticError);
  EXPECT_THROW(TwoDecimals(-std::numeric_limits<double>::infinity(), "."), ArithmeticError);
}

// Both decimals stay where the log form drops them, so 1 gives 1.00 and -0.001 gives 0.00. At 1E18
// the two forms meet again, without decimals.
TEST(TwoDecimals, TwoFixedDecimals) {
  const FormatCase cases[] = {
      {1, "1.00", "1,00"},
      {1.2, "1.20", "1,20"},
      {1.44, "1.44", "1,44"},
      {0.001, "0.00", "0,00"},
      {-0.001, "0.00", "0,00"},
      {2.0736, "2.07", "2,07"},
      {0.5787037037, "0.58", "0,58"},
      {1e18, "1E18", "1E18"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(TwoDecimals(c.value, "."), c.dot) << c.value;
    EXPECT_EQ(TwoDecimals(c.value, ","), c.comma) << c.value;
  }
}

}  // namespace
}  // namespace spiegel

namespace spiegel {
namespace {

// The shortcut and the 18-digit road agree on ordinary values, on halves and on values whose
// third decimal sits right at the rounding edge.
TEST(NumberForms, ShortcutAgreesWithTheDecimalForm) {
  // The fixed seed repeats the same values on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937_64 random(20261215);
  std::vector<double> values;
  std::uniform_real_distribution<double> spread(-1e4, 1e4);
  for (int i = 0; i < 20000; ++i) values.push_back(spread(random));
  for (int i = 0; i < 20000; ++i) {
    // 12.3456 becomes 12.34 + 0.005 = 12.345. Binary can seldom hold such a tie exactly, and
    // whether the double lies just above or below it decides the last digit; hence the adjacent
    // doubles as well.
    const double base = std::floor(spread(random) * 100) / 100 + 0.005;  // ±x.xx5
    values.push_back(base);
    values.push_back(std::nextafter(base, 0.0));
    values.push_back(std::nextafter(base, 1e300));
  }
  // Around 1e14 neighbouring doubles lie 1/64 apart, so the second decimal is already near the
  // limit of what a double can hold.
  for (double big : {123456789012345.675, 99999999999999.995, 1e15 - 0.005, 9.995e13, 0.0, 5e-324,
                     1e-300, 0.0049999999999999, 0.005, 0.995, 1.0 / 3, 2.0 / 3}) {
    values.push_back(big);
    values.push_back(-big);
  }
  for (double v : values) {
    // ASSERT ends the test at the first disagreement instead of reporting up to 80000 of them.
    ASSERT_EQ(UpToTwoDecimals(v, ","), UpToTwoDecimalsExact(v, ",")) << v;
    ASSERT_EQ(TwoDecimals(v, ","), TwoDecimalsExact(v, ",")) << v;
  }
}

// Where the C++ library lacks floating-point to_chars (the browser build) the decimal digits
// come from printf: both must give the same digits, ties and extremes included.
TEST(NumberText, PrintfDigitsEqualToChars) {
  std::mt19937_64 random(21);
  std::vector<double> values = {0.0,        0.125,
                                0.005,      1e18,
                                1e18 - 128, 999999999999999999.0,
                                5e-324,     1e-300,
                                1e300,      std::numeric_limits<double>::max(),
                                2.0 / 3,    123456789012345.675};
  for (int i = 0; i < 20000; ++i) {
    // Random bits reach all magnitudes, which an even spread over a range would not. Clearing the
    // top bit removes the sign, so the values compared here are not negative.
    const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // An exponent field of all ones means infinity or NaN. That meets about one pattern in 2048,
    // so some ten of the 20000 drop out.
    if (std::isfinite(v)) values.push_back(v);
  }
  for (double v : values) {
    // The precision counts digits after the point, so these are 15 and 18 significant digits: the
    // length of the exponent form and the length on which rounding is judged.
    for (int precision : {14, 17}) {
      char expected[64];
      const auto end = std::to_chars(expected, expected + sizeof expected, v,
                                     std::chars_format::scientific, precision);
      char buf[64];
      // to_chars writes no terminating zero, so the expected text ends at end.ptr. With precision
      // 17 it has at most 24 characters, as in d.(17 digits)e+308.
      ASSERT_EQ(ScientificTextPrintf(buf, v, precision),
                std::string_view(expected, static_cast<std::size_t>(end.ptr - expected)))
          << v;
    }
  }
}

}  // namespace
}  // namespace spiegel
