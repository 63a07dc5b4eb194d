/*
 * Reads a task's seed and kind from a page address: each key is looked up in the query first and
 * then in the fragment, and a seed that fails its check leaves its field unset.
 */
#include "task_address.h"

#include <string>

namespace spiegel {

namespace {

// The value of the first `key=value` in "?a=1&b=2" (the leading '?' or '#' may be there or not).
std::optional<std::string_view> Value(std::string_view part, std::string_view key) {
  if (!part.empty() && (part.front() == '?' || part.front() == '#')) part.remove_prefix(1);
  while (!part.empty()) {
    const std::size_t end = part.find('&');
    const std::string_view pair = part.substr(0, end);
    const std::size_t eq = pair.find('=');
    if (pair.substr(0, eq) == key) {
      return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    }
    if (end == std::string_view::npos) break;
    part.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::optional<std::string_view> Either(std::string_view search, std::string_view fragment,
                                       std::string_view key) {
  // Being present is enough to win: with "?aufgabe=" and "#aufgabe=7" the empty value hides the 7,
  // and no seed is set.
  if (const auto v = Value(search, key)) return v;
  return Value(fragment, key);
}

}  // namespace

AddressTask TaskFromAddress(std::string_view search, std::string_view fragment) {
  AddressTask task;
  // At most five digits, and digits only, so std::stoul cannot throw here: "00042" gives 42.
  if (const auto seed = Either(search, fragment, "aufgabe");
      seed && !seed->empty() && seed->size() <= 5 &&
      seed->find_first_not_of("0123456789") == std::string_view::npos) {
    task.seed = static_cast<std::uint32_t>(std::stoul(std::string(*seed)));
  }
  if (const auto kind = Either(search, fragment, "art")) task.kind = TaskKindFromWord(*kind);
  return task;
}

}  // namespace spiegel
