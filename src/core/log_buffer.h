// The log as the page keeps it: lines appended by runs, and text the user types or pastes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "log_lines.h"

namespace spiegel {

class LogBuffer : public LogLines {
 public:
  void Add(std::string_view line) override;
  void Clear() override;
  std::size_t Count() const override { return lines_.size(); }
  std::string Line(std::size_t i) const override;

  // Typed or pasted text at the end of the log: it continues the last line, each '\n' opens a
  // new one. Text that would not fit into the capacity is refused whole; returns whether it fit.
  bool AppendText(std::string_view text);
  // The whole log replaced by an edited text, under the same capacity rule.
  bool SetText(std::string_view text);

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::size_t chars_ = 0;  // characters held, every line end counting as one
};

}  // namespace spiegel
