// A friendlier word where a number was typed with the other decimal separator, e.g. "30.5"
// under German settings: the line the web page adds below "Eine Gleitkommazahl eingeben!".
#pragma once

#include <string>
#include <string_view>

#include "number_text.h"

namespace spiegel {

// The hint for a field text that does not read with the locale's separator but would with
// the other one ("," or "."); empty for any other text.
std::string SeparatorHint(std::string_view text, const NumberLocale& locale);

}  // namespace spiegel
