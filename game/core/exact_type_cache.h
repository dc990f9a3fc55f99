// Entries of a list found by their exact type (no base-class match), remembered once found: the
// base object's components, the controllers core's controllers and the services container's
// services. An entry whose object has been destroyed stays cached and reads as missing.
#pragma once

#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"

namespace GameCore {

template <class T>
class ExactTypeCache {
 public:
  // Caches `entry` under its exact type; false when that type has an entry already.
  bool Insert(T& entry) { return entries_.try_emplace(std::type_index(typeid(entry)), &entry).second; }

  // The cached entry of exactly `type`, or nullptr.
  T* Find(std::type_index type) const {
    const auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : it->second.Lock();
  }

  // The cached entry of exactly `type`; without one, the first live entry of `list` of that type,
  // which is then cached. nullptr when there is none; a miss is not remembered.
  T* FindIn(std::type_index type, const std::vector<engine::Handle<T>>& list) {
    if (const auto it = entries_.find(type); it != entries_.end()) return it->second.Lock();
    for (const engine::Handle<T>& handle : list) {
      T* entry = handle.Lock();
      if (entry && std::type_index(typeid(*entry)) == type) {
        entries_.emplace(type, entry);
        return entry;
      }
    }
    return nullptr;
  }

 private:
  std::unordered_map<std::type_index, engine::Handle<T>> entries_;
};

}  // namespace GameCore
