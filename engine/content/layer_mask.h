// A set of the 32 object layers, for queries that only meet some layers.
#pragma once

#include <cstdint>

namespace engine {

struct LayerMask {
  uint32_t bits = 0;

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }
  bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
