// Screenshots: RGBA8 pixels written as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// Rows from the top. False with `error` naming the file and the reason; no file is left
// half-written.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba,
              std::string& error);

}  // namespace platform
