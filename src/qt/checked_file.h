// The user's files as the program and the driver read and write them: only ordinary files are
// read, never blocking; a write replaces its target only when every byte is on the disk.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace spiegel {

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and checks the
// close, and only then renames it over `path` (through a symbolic link to its target). On any
// failure the temporary file is removed, the old file is left as it was, and the German reason
// is returned; nothing on success.
std::optional<std::string> WriteFileChecked(const std::string& path, std::string_view bytes);

// Reads at most `limit` + 1 bytes of an ordinary file, so an oversized file is never read
// whole. A folder, pipe, device or socket is refused at once, without waiting for data.
// Returns the German reason on failure.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           std::string& bytes);

}  // namespace spiegel
