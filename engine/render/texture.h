// An image from content ("@flags/flag_atlas.png"): its size and RGBA pixels, rows top to
// bottom. Sprites cut pictures from it by pixel rectangle; a renderer uploads it as it is.
// A PNG file's size comes from its header; its pixels are decoded when first asked for, so a
// headless run, which draws nothing, decodes nothing.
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
  // Reads a PNG file's header and keeps its bytes; an ImageError gives the reason, after
  // `source` when given.
  static std::unique_ptr<Texture> FromMemory(std::string name, std::string_view source, std::span<const std::byte> bytes);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Width × height × 4 bytes; the first call decodes a PNG file. One whose pixels prove corrupt
  // then is transparent, with an error in its world's log naming the file.
  const std::vector<unsigned char>& Pixels() const;

 private:
  std::string name_;
  std::string source_;
  int width_;
  int height_;
  mutable std::vector<std::byte> png_;  // not decoded yet; emptied by the decoding
  mutable std::vector<unsigned char> rgba_;
};

}  // namespace engine
