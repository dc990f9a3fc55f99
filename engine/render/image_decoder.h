// Decodes PNG images to 8-bit RGBA pixels, rows top to bottom, through Debian's stb_image.
// The images are the content pack's own; sizes above kMaxImageSide a side are refused.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kMaxImageSide = 8192;

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // width × height × 4 bytes
};

// Throws ImageError with the reason, after `source` when given.
DecodedImage DecodePng(std::span<const std::byte> bytes, std::string_view source);

// The size from a PNG file's header, without decoding its pixels; throws ImageError as
// DecodePng does for a file that is not a PNG image or has a header it refuses.
DecodedImage ReadPngSize(std::span<const std::byte> bytes, std::string_view source);

}  // namespace engine
