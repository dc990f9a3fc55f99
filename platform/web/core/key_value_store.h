// Text values by key, as the browser's local storage keeps them: each Set replaces one value
// whole or fails whole. A value is bytes, one per character.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // nullopt on success, else why not (a full quota); the old value is then untouched.
  virtual std::optional<std::string> Set(const std::string& key, std::string_view value) = 0;
  virtual void Remove(const std::string& key) = 0;
  // Every key, in no particular order.
  virtual std::vector<std::string> Keys() const = 0;
};

// Values that last as long as the page: where the browser refuses storage to the page.
class MemoryKeyValueStore final : public KeyValueStore {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  std::optional<std::string> Set(const std::string& key, std::string_view value) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> Keys() const override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
