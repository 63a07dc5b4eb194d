#include "log_lines.h"

#include "errors.h"

namespace spiegel {

std::size_t CharCount(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;  // skip UTF-8 continuation bytes
  return n;
}

void LineList::Add(std::string_view line) {
  const std::size_t needed = CharCount(line) + 1;
  if (chars_ + needed > kLogCapacity) throw LogFullError();
  lines_.emplace_back(line);
  chars_ += needed;
}

void LineList::Clear() {
  lines_.clear();
  chars_ = 0;
}

std::string LineList::Line(std::size_t i) const {
  return i < lines_.size() ? lines_[i] : "";
}

}  // namespace spiegel
