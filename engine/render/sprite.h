// A picture cut from an atlas image: the image's content path and a rectangle in its pixels,
// measured from the image's top-left corner. An empty atlas is no picture.
#pragma once

#include <string>

namespace engine {

class TypeRegistry;

struct Sprite {
  std::string atlas;  // content path of the image, such as "flags/flag_atlas.png"
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  static void Register(TypeRegistry& types);

  bool IsEmpty() const { return atlas.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
