// The country-flag package's images: one atlas PNG holding a flag per country code, and a
// JSON index beside it naming the image and the rectangle of every flag:
//
//   {"image": "flag_atlas.png", "width": 672, "height": 512,
//    "flags": {"AD": {"x": 1, "y": 1, "width": 40, "height": 30}, ...}}
//
// The index must list exactly the package's country codes, each rectangle inside the image;
// the image's size is read from the PNG itself and must match the index.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class FileSystem;
}

namespace sdk {

// The index's place in the default content pack.
inline constexpr std::string_view kFlagAtlasIndexPath = "flags/flag_atlas.json";

struct FlagSprite {
  int x = 0;  // pixels from the image's left edge
  int y = 0;  // pixels from the image's top edge
  int width = 0;
  int height = 0;
};

class FlagAtlasError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FlagAtlas {
 public:
  // Files larger than this are refused unread; the real index and image are far smaller.
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  // Reads the index at `indexPath` and the size of the image it names; throws FlagAtlasError
  // naming the file, the entry and the fault.
  static FlagAtlas Load(const engine::FileSystem& files, const std::string& indexPath);

  const std::string& ImagePath() const { return imagePath_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::map<std::string, FlagSprite, std::less<>>& Flags() const { return flags_; }

  // The flag of a country code in either case ("ru" or "RU"); nullptr for any other text.
  const FlagSprite* Find(std::string_view countryCode) const;

 private:
  std::string imagePath_;
  int width_ = 0;
  int height_ = 0;
  std::map<std::string, FlagSprite, std::less<>> flags_;
};

}  // namespace sdk
