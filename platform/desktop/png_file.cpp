/*
 * Encodes the picture into memory with stb, writes the bytes to a temporary neighbour and renames
 * that over the target, so a failed write leaves an earlier file as it was.
 */
#include "platform/desktop/png_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba,
              std::string& error) {
  // The cast widens the product before it is multiplied; a 2 x 3 picture needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    error = file.string() + ": no picture to write";
    return false;
  }
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4)) {
    error = file.string() + ": the picture could not be encoded";
    return false;
  }
  // In the target's own directory, so the rename stays on one file system: shot.png goes through
  // shot.png.partial.
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the test below.
    out.close();
    if (!out) {
      error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code moved;
  std::filesystem::rename(partial, file, moved);
  if (moved) {
    error = file.string() + ": cannot be written (" + moved.message() + ")";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
  }
  return true;
}

}  // namespace platform
