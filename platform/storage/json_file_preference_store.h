// The desktop preference store: integers and strings in one JSON object file.
// Loaded once when constructed; written only by Save(), atomically. A file that cannot be
// used is never silently overwritten: it is moved aside as "<name>.corrupt" with one warning,
// and the store starts from the defaults.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

namespace platform {

class JsonFilePreferenceStore final : public engine::PreferenceStore {
 public:
  // Warnings about the file and errors of Save() go to `log`, which must outlive the store.
  JsonFilePreferenceStore(std::filesystem::path file, engine::Log& log);

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  // On failure logs an error naming the file and the reason; the file on disk keeps its old content.
  void Save() override;

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  void Load();
  void SetAside(const std::string& reason);

  std::filesystem::path file_;
  engine::Log& log_;
  Values values_;
};

}  // namespace platform
