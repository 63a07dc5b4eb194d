/*
 * Checks how texts are put between German quotation marks: QuotedValue makes control characters
 * visible and cuts after 40 characters, while QuotedName keeps all 60 of a longer name.
 */
#include "message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace spiegel {
namespace {

TEST(MessageText, QuotedValuesAreWholeVisibleAndShort) {
  const struct {
    std::string value;
    const char* shown;
  } cases[] = {
      {"35,7", "„35,7“"},
      {std::string("a\0b\tc\nd\re\x1b", 10), "„a\\0b\\tc\\nd\\re\\x1B“"},
      {std::string(40, 'x'), "„xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx“"},
      {std::string(60000, 'x'), "„xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…“"},
      // Cut between characters, never inside one.
      {[] {
         std::string s;
         // In UTF-8 ä takes two bytes: a cut counted in bytes would keep 20.
         for (int i = 0; i < 41; ++i) s += "ä";
         return s;
       }(),
       "„ääääääääääääääääääääääääääääääääääääääää…“"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedValue(c.value), c.shown);
  EXPECT_EQ(QuotedName(std::string(60, 'n')), "„" + std::string(60, 'n') + "“");
}

}  // namespace
}  // namespace spiegel
