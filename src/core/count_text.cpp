/*
 * Reads the typed reflection count, steps it and words the path choice; typed values above
 * kMaxReflections are refused, stepped ones clamped.
 */
#include "count_text.h"

#include <algorithm>

#include "scene.h"

namespace spiegel {

std::optional<int> ReadReflectionCount(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // Only outer blanks are cut, so "1 2" fails at its inner one.
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kMaxReflections) return std::nullopt;  // also keeps long digit runs in range
  }
  return value;
}

int SteppedReflectionCount(int count, int delta) {
  // Adding in long long keeps a large delta from overflowing int before the clamp.
  return static_cast<int>(
      std::clamp<long long>(static_cast<long long>(count) + delta, 0, kMaxReflections));
}

std::string SinglePathText(int count) {
  return std::to_string(count) + ". Strahlengang";
}

}  // namespace spiegel
