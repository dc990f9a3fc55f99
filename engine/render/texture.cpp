#include "engine/render/texture.h"


#include "engine/render/image_decoder.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, std::vector<unsigned char> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}

std::unique_ptr<Texture> Texture::FromMemory(std::string name, std::string_view source, std::span<const std::byte> bytes) {
  DecodedImage image = DecodePng(bytes, source);
  return std::make_unique<Texture>(std::move(name), image.width, image.height, std::move(image.rgba));
}

}  // namespace engine
