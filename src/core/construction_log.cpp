/*
 * Formats a labelled point or value as one line of text, returned as a string or added to the
 * shared LogLines. Both ways build the line in a LineBuilder, and Add() turns a full log into a
 * flag instead of an exception.
 */
#include "construction_log.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "errors.h"

namespace spiegel {

namespace {

// One log line built on the stack: the labels are short and a number's text is bounded.
class LineBuilder {
 public:
  explicit LineBuilder(std::string_view separator) : separator_(separator) {}
  LineBuilder& Text(std::string_view text) {
    // Reserves room for one number beyond the text itself, because Number() does not check. Each
    // Number() therefore needs a Text() directly before it.
    if (text.size() + kMaxFloatText > static_cast<std::size_t>(std::end(buf_) - end_)) {
      throw std::length_error("log label too long");
    }
    end_ = std::copy(text.begin(), text.end(), end_);
    return *this;
  }
  LineBuilder& Number(double value) {  // Text() left room for it
    end_ = WriteUpToTwoDecimals(end_, value, separator_);
    return *this;
  }
  // The view points into buf_ and is valid only as long as the builder.
  std::string_view Line() const { return {buf_, static_cast<std::size_t>(end_ - buf_)}; }

 private:
  std::string_view separator_;
  char buf_[256];
  char* end_ = buf_;
};

}  // namespace

std::string PointLine(std::string_view label, Point p, std::string_view separator) {
  LineBuilder line(separator);
  return std::string(line.Text(label).Text(": ").Number(p.x).Text(" ; ").Number(p.y).Line());
}

std::string ValueLine(std::string_view label, double value, std::string_view separator) {
  LineBuilder line(separator);
  return std::string(line.Text(label).Text(": ").Number(value).Line());
}

void ConstructionLog::Add(std::string_view line) {
  // A shorter line might still fit later, but skipping it keeps the log an unbroken beginning of
  // the run.
  if (full_) return;
  try {
    lines_.Add(line);
  } catch (const LogFullError&) {
    full_ = true;
  }
}

void ConstructionLog::LogPoint(std::string_view label, Point p) {
  LineBuilder line(locale_.decimalSeparator);
  Add(line.Text(label).Text(": ").Number(p.x).Text(" ; ").Number(p.y).Line());
}

void ConstructionLog::LogValue(std::string_view label, double value) {
  LineBuilder line(locale_.decimalSeparator);
  Add(line.Text(label).Text(": ").Number(value).Line());
}

}  // namespace spiegel
