/*
 * Supplies the German texts for the exceptions, chosen in the constructors so that what() returns
 * them unchanged.
 */
#include "errors.h"

namespace spiegel {

namespace {
const char* FaultText(FpFault fault) {
  switch (fault) {
    case FpFault::InvalidOperation:
      return "Ungültige Gleitkommaoperation";
    case FpFault::DivisionByZero:
      return "Gleitkommadivision durch Null";
    case FpFault::Overflow:
      return "Gleitkommaüberlauf";
  }
  // Reached only by a value outside the enumerators.
  return "Gleitkommafehler";
}
}  // namespace

ArithmeticError::ArithmeticError(FpFault fault) : Error(FaultText(fault)), fault_(fault) {}

// Puts kText first, then the advice on a second line.
RunFilledLogError::RunFilledLogError()
    : LogFullError(std::string(kText) +
                   "\nDas Log ist voll. „Log löschen“ im Menü „Fenster“ leert es.") {}

}  // namespace spiegel
