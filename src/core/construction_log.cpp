#include "construction_log.h"

namespace spiegel {

std::string PointLine(std::string_view label, TPunkt p, std::string_view separator) {
  std::string line(label);
  line += ": ";
  line += FormatFloat("0.##", p.x, separator);
  line += " ; ";
  line += FormatFloat("0.##", p.y, separator);
  return line;
}

std::string ValueLine(std::string_view label, double value, std::string_view separator) {
  std::string line(label);
  line += ": ";
  line += FormatFloat("0.##", value, separator);
  return line;
}

void ConstructionLog::LogPoint(std::string_view label, TPunkt p) {
  lines_.Add(PointLine(label, p, locale_.decimalSeparator));
}

void ConstructionLog::LogValue(std::string_view label, double value) {
  lines_.Add(ValueLine(label, value, locale_.decimalSeparator));
}

}  // namespace spiegel
