// Preferences kept in memory only; the world's default and the store of tests.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/prefs/preference_store.h"

namespace engine {

// Setters write straight into values_, and Save only counts its calls, so SaveCount and Values
// show what the using code did.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<int, std::string>;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  // Replaces the type along with the value: after an int is set over a string, GetString gives its
  // default.
  void SetInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetString(std::string_view key, std::string_view value) override { values_[std::string(key)] = std::string(value); }
  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void DeleteKey(std::string_view key) override;
  void Save() override { ++saves_; }

  int SaveCount() const { return saves_; }
  const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

 protected:
  // std::less<> lets find take a string_view directly; operator[] in the setters still needs a
  // std::string.
  std::map<std::string, Value, std::less<>> values_;
  int saves_ = 0;
};

}  // namespace engine
