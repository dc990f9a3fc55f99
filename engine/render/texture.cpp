/*
 * FromMemory keeps a PNG's compressed bytes and reads only its size; the first Pixels call trades
 * those bytes for RGBA, even on a const texture.
 */
#include "engine/render/texture.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/image_decoder.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, std::vector<unsigned char> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}

std::unique_ptr<Texture> Texture::FromMemory(std::string name, std::string_view source, std::span<const std::byte> bytes) {
  const DecodedImage size = ReadPngSize(bytes, source);
  auto texture = std::make_unique<Texture>(std::move(name), size.width, size.height, std::vector<unsigned char>());
  texture->source_ = source;
  texture->png_.assign(bytes.begin(), bytes.end());
  return texture;
}

const std::vector<unsigned char>& Texture::Pixels() const {
  if (png_.empty()) return rgba_;
  // Taking the bytes before decoding means a corrupt file is tried once: later calls find png_
  // empty and return rgba_.
  const std::vector<std::byte> png = std::move(png_);
  png_.clear();
  const std::string& file = !Path().empty() ? Path() : !source_.empty() ? source_ : name_;
  try {
    rgba_ = DecodePng(png, file).rgba;
  } catch (const ImageError& e) {
    if (HasWorld()) World().Log().Error(e.what());
    // Sized from the header, so indexing by Width and Height still works: 2 by 3 pixels give 24
    // zero bytes.
    rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  }
  return rgba_;
}

}  // namespace engine
