// The reflection count as the user types it into its field.
#pragma once

#include <optional>
#include <string_view>

namespace spiegel {

// A whole number from 0 to kMaxReflections, digits only (surrounding blanks allowed); anything
// else gives nothing, and the last valid count stays in force.
std::optional<int> ReadReflectionCount(std::string_view text);

}  // namespace spiegel
