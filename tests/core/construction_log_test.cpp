/*
 * Checks how logged values become text and how a LineList accounts for its size. A ConstructionLog
 * writes to the list it was given, using the decimal separator of its NumberLocale; the list
 * refuses a line that would exceed kLogCapacity.
 */
#include "construction_log.h"

#include <gtest/gtest.h>

#include "errors.h"

namespace spiegel {
namespace {

TEST(ConstructionLog, LineFormats) {
  LineList lines;
  NumberLocale dot{"."}, comma{","};
  // Both logs share one list, so the expected lines stand in call order.
  ConstructionLog log(lines, dot), german(lines, comma);
  log.LogValue("mu", 0.7142857142857143);
  german.LogValue("mu", 0.7142857142857143);
  log.LogValue("lambda", -1.0000000000000002);
  // The half is rounded away from zero to 0.13, while -0.001 below becomes "0" without a minus
  // sign.
  log.LogValue("lambda", 0.125);
  log.LogValue("lambda", -0.001);
  log.LogValue("lambda", 0.004);
  log.LogPoint("r", {328.57142857142856, 200});
  log.LogValue("Farbe", 8388608);
  log.LogPoint("Scheitel:", {200, 200});
  german.LogPoint("B", {459.8076211353316, 50});
  EXPECT_EQ(lines.lines(),
            (std::vector<std::string>{"mu: 0.71", "mu: 0,71", "lambda: -1", "lambda: 0.13",
                                      "lambda: 0", "lambda: 0", "r: 328.57 ; 200", "Farbe: 8388608",
                                      "Scheitel:: 200 ; 200", "B: 459,81 ; 50"}));
}

TEST(LineList, CapacityCountsEveryLineEndAsOneCharacter) {
  LineList lines;
  const std::string line(99, 'x');  // 100 characters with its line end
  for (int i = 0; i < 655; ++i) lines.Add(line);
  EXPECT_EQ(lines.chars(), 65500u);
  // 65500 characters plus 35 and a line end make 65536, so even the empty line tried next, which
  // costs 1, is refused.
  lines.Add(std::string(35, 'y'));  // exactly full with its line end
  EXPECT_EQ(lines.chars(), kLogCapacity);
  try {
    lines.Add("");
    FAIL() << "a line beyond the capacity was accepted";
  } catch (const LogFullError& e) {
    EXPECT_STREQ(e.what(), "Fehler bei Einfügen von RichEdit-Zeile");
  }
  EXPECT_EQ(lines.Count(), 656u);  // nothing of the refused line, every earlier one kept
  EXPECT_EQ(lines.Line(655), std::string(35, 'y'));
  EXPECT_EQ(lines.Line(656), "");  // a line that is not there reads empty
  lines.Clear();
  lines.Add("wieder");
  EXPECT_EQ(lines.Count(), 1u);
}

TEST(LineList, CountsCharactersNotBytes) {
  // The umlaut takes two bytes in UTF-8 but counts once.
  EXPECT_EQ(CharCount("Länge"), 5u);
  EXPECT_EQ(CharCount("abc"), 3u);
}

}  // namespace
}  // namespace spiegel
