/*
 * Keeps colour and float overrides in two separate lists of name and value pairs, searched from
 * the front through Find. A name may therefore exist in both lists at once, with independent
 * values.
 */
#include "engine/render/material_property_block.h"

#include <algorithm>

namespace engine {
namespace {

// `List` is a list of (name, value) pairs, const or not.
template <class List>
auto Find(List& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [name](const auto& entry) { return entry.first == name; });
}

// Replacing in place keeps a name unique and in its first position. Order matters to operator==,
// which compares the lists entry by entry: the same overrides first set in another order compare
// unequal.
template <class V>
void Set(std::vector<std::pair<std::string, V>>& list, std::string_view name, const V& value) {
  if (auto it = Find(list, name); it != list.end()) it->second = value;
  else list.emplace_back(std::string(name), value);
}

}  // namespace

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) { Set(colors_, name, value); }

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { Set(floats_, name, value); }

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  // Comparing with end() tells an unset name from one set to transparent black; callers need
  // HasColor for that.
  auto it = Find(colors_, name);
  return it != colors_.end() ? it->second : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  auto it = Find(floats_, name);
  return it != floats_.end() ? it->second : 0.0f;
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const { return Find(colors_, name) != colors_.end(); }

bool MaterialPropertyBlock::HasFloat(std::string_view name) const { return Find(floats_, name) != floats_.end(); }

void MaterialPropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
}

}  // namespace engine
