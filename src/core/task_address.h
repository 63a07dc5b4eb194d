// A page's address may fix the task a start from the menu gives: "?aufgabe=SEED&art=alle" (or
// the same after '#'), for a class that works on one task and for the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "exercise_task.h"

namespace spiegel {

struct AddressTask {
  std::optional<std::uint32_t> seed;  // "aufgabe": 1 to 5 digits
  std::optional<TaskKind> kind;       // "art": bild, alle or anzahl
};

// `search` (the part from '?') wins over `fragment` (from '#'), key by key; within one part the
// first occurrence of a key counts. Anything else is no task: the start chooses as usual.
AddressTask TaskFromAddress(std::string_view search, std::string_view fragment);

}  // namespace spiegel
