#include "separator_hint.h"

#include <gtest/gtest.h>

namespace spiegel {
namespace {

TEST(SeparatorHint, OnlyForATextThatReadsWithTheOtherSeparator) {
  const std::string comma =
      "In dieser Spracheinstellung steht ein Komma vor den Nachkommastellen, zum Beispiel 30,5.";
  const std::string point =
      "In dieser Spracheinstellung steht ein Punkt vor den Nachkommastellen, zum Beispiel 30.5.";
  const struct {
    const char* text;
    const char* separator;
    std::string expected;
  } cases[] = {
      {"30.5", ",", comma}, {"-0.25e1", ",", comma},
      {"30,5", ".", point}, {"30,5", ",", ""},         // reads as it is
      {"30", ",", ""},                                 // reads with either
      {"abc", ",", ""},                                // reads with neither
      {"30.5.1", ",", ""},                             // nor this
      {"", ".", ""},        {"30.5", "\xC2\xB7", ""},  // an unusual separator: no guess at the
                                                       // other one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SeparatorHint(c.text, NumberLocale{c.separator}), c.expected)
        << c.text << " with " << c.separator;
  }
}

}  // namespace
}  // namespace spiegel
