/*
 * Tries the text with the locale's separator and then with the other one, so under a comma locale
 * "30.5" earns a hint, while a locale with some third separator never gives one.
 */
#include "separator_hint.h"

namespace spiegel {

std::string SeparatorHint(std::string_view text, const NumberLocale& locale) {
  const std::string& own = locale.decimalSeparator;
  if (own != "," && own != ".") return {};
  const std::string other = own == "," ? "." : ",";
  if (TextToFloat(text, own) || !TextToFloat(text, other)) return {};
  return own == "," ? "In dieser Spracheinstellung steht ein Komma vor den Nachkommastellen, "
                      "zum Beispiel 30,5."
                    : "In dieser Spracheinstellung steht ein Punkt vor den Nachkommastellen, "
                      "zum Beispiel 30.5.";
}

}  // namespace spiegel
