// The target of a designer-set handle in a command asset: a missing one is a configuration
// fault, reported at the point of use naming the asset's file and the field.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/asset.h"
#include "engine/core/handle.h"

namespace GameLogic::Commands {

template <class T>
T& RequiredAssetField(const engine::Handle<T>& field, const engine::Asset& holder, std::string_view name) {
  if (T* target = field.Lock()) return *target;
  throw engine::MissingReferenceError("command '" + holder.Path() + "': " + std::string(name) +
                                      (field.Address() ? " has been destroyed" : " is not set"));
}

}  // namespace GameLogic::Commands
