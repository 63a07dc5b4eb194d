// The construction log's two line formats.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "geometry.h"
#include "log_lines.h"
#include "number_text.h"

namespace spiegel {

// label + ": " + x + " ; " + y, numbers in the pattern "0.##".
std::string PointLine(std::string_view label, Point p, std::string_view separator);
// label + ": " + value, in the pattern "0.##".
std::string ValueLine(std::string_view label, double value, std::string_view separator);

class ConstructionLog {
 public:
  ConstructionLog(LogLines& lines, NumberLocale locale)
      : lines_(lines), locale_(std::move(locale)) {}

  // Once a line does not fit, it and every later line are left out; the run goes on.
  void LogPoint(std::string_view label, Point p);
  void LogValue(std::string_view label, double value);
  // Whether a line was left out because the log was full.
  bool full() const { return full_; }

 private:
  void Add(std::string_view line);

  LogLines& lines_;
  bool full_ = false;
  NumberLocale locale_;  // a copy: callers often pass a temporary
};

}  // namespace spiegel
