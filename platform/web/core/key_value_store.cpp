/*
 * Keeps the values in a map in memory, so nothing outlasts the object and a Set never reports a
 * failure.
 */
#include "platform/web/core/key_value_store.h"

namespace platform {

std::optional<std::string> MemoryKeyValueStore::Get(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> MemoryKeyValueStore::Set(const std::string& key, std::string_view value) {
  // A copy, since the view's bytes belong to the caller.
  values_[key] = std::string(value);
  return std::nullopt;
}

void MemoryKeyValueStore::Remove(const std::string& key) { values_.erase(key); }

std::vector<std::string> MemoryKeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

}  // namespace platform
