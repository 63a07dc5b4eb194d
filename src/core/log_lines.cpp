#include "log_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "errors.h"

namespace spiegel {

// Every byte but the UTF-8 continuation bytes (10xxxxxx) starts a character; counted eight
// bytes at a time, ASCII words skipped at once.
std::size_t CharCount(std::string_view text) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  std::size_t continuation = 0;
  for (std::size_t i = 0; i < text.size(); i += 8) {
    std::uint64_t w = 0;  // a short last word is padded with zero bytes, which count as ASCII
    std::memcpy(&w, text.data() + i, std::min<std::size_t>(8, text.size() - i));
    if ((w & kHigh) != 0) continuation += std::popcount(w & ~(w << 1) & kHigh);
  }
  return text.size() - continuation;
}

bool LogHasRoom(std::size_t used, std::size_t added) {
  return used <= kLogCapacity && added <= kLogCapacity - used;
}

std::size_t RoomForLine(std::size_t used, std::string_view line) {
  const std::size_t needed = CharCount(line) + 1;
  if (!LogHasRoom(used, needed)) throw LogFullError();
  return needed;
}

void LineList::Add(std::string_view line) {
  const std::size_t needed = RoomForLine(chars_, line);
  text_ += line;
  ends_.push_back(text_.size());
  chars_ += needed;
}

void LineList::Clear() {
  text_.clear();
  ends_.clear();
  chars_ = 0;
}

std::string LineList::Line(std::size_t i) const {
  if (i >= ends_.size()) return {};
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  return text_.substr(begin, ends_[i] - begin);
}

std::vector<std::string> LineList::lines() const {
  std::vector<std::string> all;
  all.reserve(ends_.size());
  for (std::size_t i = 0; i < ends_.size(); ++i) all.push_back(Line(i));
  return all;
}

}  // namespace spiegel
