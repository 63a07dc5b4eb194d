/*
 * Composes the German lines of the exercise bar and parses the typed count, each function working
 * from its arguments alone.
 */
#include "exercise_texts.h"

#include <cctype>

namespace spiegel {

std::string TaskNumberText(std::uint32_t seed) {
  return "Nr. " + std::to_string(seed);
}

std::string SolvedText(int solved) {
  return "Gelöst: " + std::to_string(solved);
}

std::vector<std::string> FeedbackLines(const TaskCheck& check) {
  std::vector<std::string> lines{check.summary};
  if (!check.countText.empty()) lines.push_back(check.countText);
  for (std::size_t i = 0; i < check.markers.size(); ++i) {
    if (!check.markers[i].hint.empty()) {
      // Numbered by position among all markers, so one without a hint still uses up its number:
      // hints on the first and third read Kreuz 1 and Kreuz 3.
      lines.push_back("• Kreuz " + std::to_string(i + 1) + ": " + check.markers[i].hint);
    }
  }
  for (const MissedImage& missed : check.missed) {
    if (!missed.hint.empty()) lines.push_back("• " + missed.hint);
  }
  return lines;
}

std::optional<int> ReadTaskCount(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  // At most two characters keep the value at 99 or below, so it cannot overflow: "07" gives 7,
  // "007" nothing.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxTaskCount) return std::nullopt;
  return value;
}

}  // namespace spiegel
