// An image from content ("@flags/flag_atlas.png"): its size and RGBA pixels, rows top to
// bottom. Sprites cut pictures from it by pixel rectangle; a renderer uploads it as it is.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

class Texture final : public Asset {
 public:
  Texture(std::string name, int width, int height, std::vector<unsigned char> rgba);
  // Decodes a PNG file's bytes; an ImageError gives the reason, after `source` when given.
  static std::unique_ptr<Texture> FromMemory(std::string name, std::string_view source, std::span<const std::byte> bytes);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<unsigned char>& Pixels() const { return rgba_; }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<unsigned char> rgba_;
};

}  // namespace engine
