#include "log_buffer.h"

#include "errors.h"

namespace spiegel {

void LogBuffer::Add(std::string_view line) {
  const std::size_t needed = RoomForLine(chars_, line);
  lines_.emplace_back(line);
  chars_ += needed;
}

void LogBuffer::Clear() {
  lines_.clear();
  chars_ = 0;
}

std::string LogBuffer::Line(std::size_t i) const {
  return i < lines_.size() ? lines_[i] : std::string();
}

bool LogBuffer::AppendText(std::string_view text) {
  if (text.empty()) return true;
  // A '\n' counts as one character like a line end; the first character of an empty log
  // opens its first line.
  const std::size_t added = CharCount(text) + (lines_.empty() ? 1 : 0);
  if (!LogHasRoom(chars_, added)) return false;
  if (lines_.empty()) lines_.emplace_back();
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines_.back().append(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    lines_.emplace_back();
    start = end + 1;
  }
  chars_ += added;
  return true;
}

bool LogBuffer::SetText(std::string_view text) {
  if (!text.empty() && !LogHasRoom(0, CharCount(text) + 1)) return false;
  Clear();
  return AppendText(text);
}

}  // namespace spiegel
