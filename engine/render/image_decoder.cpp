/*
 * Turns PNG bytes into a size or into RGBA pixels. Both entry points check the signature first,
 * then hand the bytes to stb_image and turn its failure reason into an ImageError.
 */
#include "engine/render/image_decoder.h"

#include <cstring>
#include <memory>
#include <string>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Expanded inside stb_image's code at global scope, so the name must be qualified and its header
// included earlier.
#define STBI_MAX_DIMENSIONS engine::kMaxImageSide
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {

namespace {

std::string Problem(std::string_view source, const std::string& reason) {
  return source.empty() ? reason : std::string(source) + ": " + reason;
}

void CheckSignature(std::span<const std::byte> bytes, std::string_view source) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length test comes first so that memcmp never reads past a short or empty input.
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
    throw ImageError(Problem(source, "not a PNG image"));
}

}  // namespace

// Fills only width and height; rgba stays empty.
DecodedImage ReadPngSize(std::span<const std::byte> bytes, std::string_view source) {
  CheckSignature(bytes, source);
  DecodedImage image;
  int channels = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                             &image.width, &image.height, &channels))
    throw ImageError(Problem(source, std::string("cannot be decoded: ") + stbi_failure_reason()));
  return image;
}

DecodedImage DecodePng(std::span<const std::byte> bytes, std::string_view source) {
  CheckSignature(bytes, source);
  int width = 0, height = 0, channels = 0;
  // The unique_ptr frees stb's buffer even if the copy below throws. The final 4 asks for four
  // channels whatever the file holds.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                            &height, &channels, 4),
      stbi_image_free);
  if (!pixels) throw ImageError(Problem(source, std::string("cannot be decoded: ") + stbi_failure_reason()));
  DecodedImage image;
  image.width = width;
  image.height = height;
  // The cast makes the product a size_t; an 8192 × 8192 image takes 268435456 bytes.
  image.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
  return image;
}

}  // namespace engine
