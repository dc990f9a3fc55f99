// A picture cut from an atlas image: the image's content path and a rectangle in its pixels,
// measured from the image's top-left corner. An empty atlas is no picture. The border marks the
// edges that a sliced image keeps at their size while it stretches the middle.
#pragma once

#include <string>

#include "engine/math/math.h"

namespace engine {

class TypeRegistry;

struct Sprite {
  std::string atlas;  // content path of the image, such as "flags/flag_atlas.png"
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Vec4 border{0.0f};  // pixels kept at the left, bottom, right and top edges


  static void Register(TypeRegistry& types);

  bool IsEmpty() const { return atlas.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
