// The page's local storage as a key-value store. Keys carry the game's own prefix, so other
// pages of the same origin keep theirs; values hold one byte per character, so any bytes survive.
#pragma once

#include "platform/web/core/key_value_store.h"

namespace platform {

class LocalStorage final : public KeyValueStore {
 public:
  // False when the browser refuses the page its storage (blocked, or a private window's zero quota).
  static bool Available();

  std::optional<std::string> Get(const std::string& key) const override;
  std::optional<std::string> Set(const std::string& key, std::string_view value) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> Keys() const override;
};

}  // namespace platform
