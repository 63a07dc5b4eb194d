// The reflection count as the user types it into its field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spiegel {

// A whole number from 0 to kMaxReflections, digits only (surrounding blanks allowed); anything
// else gives nothing, and the last valid count stays in force.
std::optional<int> ReadReflectionCount(std::string_view text);

// The count an arrow step of `delta` from `count` gives, kept within 0 to kMaxReflections.
int SteppedReflectionCount(int count, int delta);

// The single-path choice names the path a single-path run of `count` draws: "3. Strahlengang".
std::string SinglePathText(int count);

}  // namespace spiegel
