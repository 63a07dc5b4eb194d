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

  void LogPoint(std::string_view label, Point p);
  void LogValue(std::string_view label, double value);

 private:
  LogLines& lines_;
  NumberLocale locale_;  // a copy: callers often pass a temporary
};

}  // namespace spiegel
