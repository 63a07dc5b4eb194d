// The log as an ordered list of lines with the text control's capacity.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace spiegel {

// 64K characters, each line end counting as one.
inline constexpr std::size_t kLogCapacity = 65536;

// Characters of a UTF-8 text as the control counts them.
std::size_t CharCount(std::string_view text);

// The capacity rule every log keeps (the window's control, the page's log, the driver's):
// whether `added` characters fit beside the `used` ones.
bool LogHasRoom(std::size_t used, std::size_t added);
// The characters `line` takes with its line end, when they fit beside the `used` ones; raises
// LogFullError otherwise.
std::size_t RoomForLine(std::size_t used, std::string_view line);

class LogLines {
 public:
  virtual ~LogLines() = default;
  // Appends one line, or raises LogFullError and appends nothing when it would not fit.
  virtual void Add(std::string_view line) = 0;
  virtual void Clear() = 0;
  virtual std::size_t Count() const = 0;
  // Line i, or an empty text when there is no such line (any more).
  virtual std::string Line(std::size_t i) const = 0;
};

// The log without a window: for the driver, tests and benchmarks.
class LineList : public LogLines {
 public:
  void Add(std::string_view line) override;
  void Clear() override;
  std::size_t Count() const override { return ends_.size(); }
  std::string Line(std::size_t i) const override;

  std::vector<std::string> lines() const;
  std::size_t chars() const { return chars_; }

 private:
  // All lines back to back, with where each ends: one allocation for a whole run.
  std::string text_;
  std::vector<std::size_t> ends_;
  std::size_t chars_ = 0;
};

}  // namespace spiegel
