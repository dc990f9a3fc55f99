/*
 * Loads a flat JSON object into a map of integers and strings, answers typed reads from that map
 * and writes it back on request. Construction runs Load, whose failures go through SetAside and
 * leave the map empty, so reads fall back to the caller's defaults. Setting and deleting change
 * only the map and raise dirty_, which Save checks before it writes anything.
 */
#include "engine/prefs/json_file_preference_store.h"

#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files/file_system.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using PlainJson = nlohmann::json;

// The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
// compared in its own type before narrowing: 2147483647 passes, 2147483648 gives nullopt. A float
// matches neither branch, so even 3.0 is refused.
std::optional<int> AsInt(const PlainJson& value) {
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(u);
  } else if (value.is_number_integer()) {
    const int64_t i = value.get<int64_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Load calls this only for values that are neither strings nor accepted by AsInt, so a number that
// is not a float must be an integer outside the range of int.
std::string Describe(const PlainJson& value) {
  if (value.is_number_float()) return "a fractional number";
  if (value.is_number()) return "the integer " + value.dump() + ", outside the integer range";
  const std::string name = value.type_name();
  return (name.front() == 'a' || name.front() == 'o' ? "an " : "a ") + name;
}

// nlohmann's messages start with an internal tag ("[json.exception.parse_error.101] ").
std::string WithoutTag(const char* what) {
  const std::string_view text(what);
  const size_t end = text.find("] ");
  return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

// A store is one flat object; anything nested this deep is damage, refused before it is built.
constexpr int kMaxDepth = 8;

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(FileSystem& files, std::string file, Log& log)
    : files_(files), file_(std::move(file)), log_(log) {
  // Runs in the body, when the references, the path and the empty map that Load uses are already
  // initialised.
  Load();
}

void JsonFilePreferenceStore::Load() {
  // What a kill during an earlier save left; the file itself is whole either way.
  files_.DiscardUnfinishedWrites(file_);
  const FileContents read = files_.Read(file_, kMaxBytes);
  // Having no file yet is not damage: nothing is logged and the map stays empty.
  if (read.status == ReadStatus::Missing) return;
  if (!read.Ok()) {
    SetAside((read.status == ReadStatus::TooLarge ? "is too large: " : "cannot be read: ") + read.reason);
    return;
  }
  PlainJson root;
  try {
    // Returning false would merely drop the value and parse on; throwing stops the parse.
    // length_error is not a PlainJson::exception, hence its own catch below.
    root = PlainJson::parse(read.bytes, [](int depth, PlainJson::parse_event_t, PlainJson&) {
      if (depth > kMaxDepth) throw std::length_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return true;
    });
  } catch (const PlainJson::exception& e) {  // parse errors, and numbers out of range such as 1e309
    SetAside("is not valid JSON: " + WithoutTag(e.what()));
    return;
  } catch (const std::length_error& e) {
    SetAside(std::string("is not valid JSON: ") + e.what());
    return;
  }
  if (!root.is_object()) {
    SetAside(std::string("holds a JSON ") + root.type_name() + ", not an object");
    return;
  }
  // Built aside and kept only when every value is usable: nothing is half-loaded.
  Values loaded;
  for (const auto& item : root.items()) {
    const PlainJson& value = item.value();
    if (value.is_string()) {
      loaded.emplace(item.key(), value.get<std::string>());
    } else if (std::optional<int> i = AsInt(value)) {
      loaded.emplace(item.key(), *i);
    } else {
      // One unusable value rejects the whole file: returning here drops `loaded` and leaves
      // values_ empty.
      SetAside("has " + Describe(value) + " for \"" + item.key() + "\" where an integer or a string belongs");
      return;
    }
  }
  values_ = std::move(loaded);
}

// Leaves dirty_ false, so after a rejected file Save writes nothing until a value is set.
void JsonFilePreferenceStore::SetAside(const std::string& reason) {
  const std::string aside = file_ + ".corrupt";
  std::string fate;
  // Move returns a reason on failure and nothing on success, so the filled optional is the bad
  // case.
  if (std::optional<std::string> failure = files_.Move(file_, aside))
    fate = "it could not be moved aside (" + *failure + ") and the next save replaces it";
  else
    fate = "it was moved to " + aside;
  log_.Warning("Preferences file " + file_ + " " + reason + "; " + fate + ", and the defaults are used");
}

void JsonFilePreferenceStore::WrongType(std::string_view key, bool wantedInt) const {
  // emplace reports false for a key already in the set, which limits the warning to one per key.
  // The set is mutable because the const getters end up here.
  if (!wrongTypes_.emplace(key).second) return;
  log_.Warning("Preferences file " + file_ + " holds " + (wantedInt ? "a string" : "an integer") + " for \"" +
               std::string(key) + "\" where " + (wantedInt ? "an integer" : "a string") +
               " belongs; the default is used and the value is kept");
}

int JsonFilePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  WrongType(key, true);
  return defaultValue;
}

std::string JsonFilePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  WrongType(key, false);
  return std::string(defaultValue);
}

// Variants compare by type as well as content, so setting 5 over the string "5" counts as a
// change, while setting 5 over 5 leaves dirty_ alone.
void JsonFilePreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  // The key now has a new value, so a later read of the wrong type deserves a fresh warning.
  wrongTypes_.erase(std::string(key));
  dirty_ = true;
}

void JsonFilePreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void JsonFilePreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool JsonFilePreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void JsonFilePreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    dirty_ = true;
  }
}

void JsonFilePreferenceStore::Save() {
  if (!dirty_) return;
  // Starting from an object makes an empty map save as {} rather than null, which Load would
  // reject.
  PlainJson root = PlainJson::object();
  for (const auto& entry : values_) std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
  std::string text;
  std::optional<std::string> failure;
  try {
    // dump throws before WriteAtomically is reached, so text that cannot be encoded never touches
    // the file.
    text = root.dump(2) + "\n";
    failure = files_.WriteAtomically(file_, text);
  } catch (const PlainJson::type_error& e) {  // a key or value that is not UTF-8
    failure = WithoutTag(e.what());
  }
  if (!failure) {
    // Cleared only on success: after a failure the next Save tries again even if nothing changed
    // in between, while failing_ keeps the error from being logged again.
    dirty_ = false;
    failing_ = false;
    return;
  }
  if (failing_) return;
  failing_ = true;
  log_.Error("Preferences file " + file_ + " was not saved: " + *failure +
               "; progress will not be saved until this is mended");
}

}  // namespace engine
