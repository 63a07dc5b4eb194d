// Failures are exceptions carrying the German text the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace spiegel {

// Base of every failure the program reports in a message box.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FpFault { InvalidOperation, DivisionByZero, Overflow };

// A floating-point fault; raised where it happens, never silenced into NaN or infinity.
class ArithmeticError : public Error {
 public:
  explicit ArithmeticError(FpFault fault);
  FpFault fault() const { return fault_; }

 private:
  FpFault fault_;
};

// The log control refused a line because it would exceed its capacity.
class LogFullError : public Error {
 public:
  LogFullError() : Error(kText) {}

  static constexpr const char* kText = "Fehler bei Einfügen von RichEdit-Zeile";

 protected:
  explicit LogFullError(const std::string& text) : Error(text) {}
};

// A run that found the log full: its picture is complete, its log holds what fitted. The
// message says the way out.
class RunFilledLogError : public LogFullError {
 public:
  RunFilledLogError();
};

}  // namespace spiegel
