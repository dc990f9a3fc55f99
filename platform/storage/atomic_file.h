// Replacing a file so that a crash or a failed write never leaves it half-written: the bytes
// go to a temporary file in the same directory, are flushed to disk, and the temporary is
// renamed over the target. Readers see either the old file or the new one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` as the new content of `file`, creating its directory when missing.
// Returns nullopt on success, else the reason it failed; on failure the old file is untouched
// and no temporary file is left behind.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace platform
