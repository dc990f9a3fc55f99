// The preference store kept in a file: integers and strings in one JSON object. Loaded once
// when constructed; written only by Save(), atomically, and only when something changed.
// A file that cannot be used (unreadable, not a regular file, larger than kMaxBytes, not a
// JSON object of integers and strings) is never silently overwritten: it is moved aside as
// "<name>.corrupt" with one warning, and the store starts from the defaults.
#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/prefs/preference_store.h"

namespace engine {

class FileSystem;
class Log;

class JsonFilePreferenceStore final : public PreferenceStore {
 public:
  // A few hundred short keys make a few kilobytes; a file a thousand times that is not ours.
  static constexpr size_t kMaxBytes = 1 << 20;

  // Warnings about the file and the first failed save go to `log`; `files` and `log` must
  // outlive the store.
  JsonFilePreferenceStore(FileSystem& files, std::string file, Log& log);

  // A key holding the other type gives the default, with one warning per key; its value is kept.
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  // Writes the file when a value changed since the last save. A failure leaves the old file and
  // is logged as an error once, telling that progress is not being saved, until a save succeeds.
  void Save() override;

  const std::string& File() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  void Load();
  void SetAside(const std::string& reason);
  void Set(std::string_view key, Value value);
  void WrongType(std::string_view key, bool wantedInt) const;

  FileSystem& files_;
  std::string file_;
  Log& log_;
  Values values_;
  bool dirty_ = false;
  bool failing_ = false;  // the last save failed, and the player has been told
  mutable std::set<std::string, std::less<>> wrongTypes_;  // keys already warned about
};

}  // namespace engine
