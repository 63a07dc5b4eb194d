// Values and names inside German messages: quoted, control characters made visible, long
// values cut, so a message is always whole and readable.
#pragma once

#include <string>
#include <string_view>

namespace spiegel {

// Longest value shown in full; a longer one is cut and ends with "…".
inline constexpr std::size_t kMaxQuotedChars = 40;

// „text“ with control characters written as "\0", "\t", "\n", "\r" or "\x1B".
std::string QuotedName(std::string_view text);

// QuotedName, cut after kMaxQuotedChars characters with "…": for values from a file.
std::string QuotedValue(std::string_view text);

}  // namespace spiegel
