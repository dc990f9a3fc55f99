// Per-object overrides of shader properties by name, colours and floats apart, such as "_Color"
// and "_Outline": a renderer holds one so that one object can look different without changing
// the material every object using it shares. Filled by code, copied into a renderer, read by
// the renderer when it draws.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  // Sets or replaces the value of `name`.
  void SetColor(std::string_view name, const Color& value);
  void SetFloat(std::string_view name, float value);
  // The value set under `name`; transparent black or 0 when none is, as an unset property reads.
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasColor(std::string_view name) const;
  bool HasFloat(std::string_view name) const;

  bool IsEmpty() const { return colors_.empty() && floats_.empty(); }
  void Clear();

  // Every override, in the order first set.
  const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }
  const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
