/*
 * Keeps preferences in values_, which the getters and setters work on in memory. The constructor
 * calls Load, which takes the file over whole or, through SetAside, tries to rename it and leaves
 * values_ empty; Save turns values_ back into JSON and writes it with WriteFileAtomically. Changes
 * made after the last Save are lost when the object goes.
 */
#include "platform/storage/json_file_preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"

namespace platform {
namespace {

using Json = nlohmann::json;

struct FileRead {
  bool exists = false;
  std::string bytes;
  std::string failure;  // why an existing file could not be read; empty when it could
};

FileRead ReadFile(const std::filesystem::path& file) {
  FileRead out;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    out.exists = errno != ENOENT && errno != ENOTDIR;  // a path through a file names no file
    if (out.exists) out.failure = std::string("cannot be read: ") + std::strerror(errno);
    return out;
  }
  out.exists = true;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // The bytes read so far stay in the result; Load looks at failure before it uses them.
      out.failure = std::string("cannot be read: ") + std::strerror(errno);
      break;
    }
    out.bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::optional<int> AsInt(const Json& value) {
  // Unsigned comes first because is_number_integer is true for unsigned values as well, and
  // 18446744073709551615 read as int64_t would turn into -1 and pass the range check. 2147483647
  // is accepted, 2147483648 is not.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(u);
  } else if (value.is_number_integer()) {
    const int64_t i = value.get<int64_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Meant for values AsInt refused, so an integer that gets here is out of range. The float test
// comes first since is_number covers floats too; 3.0 is parsed as a float and is described as
// fractional.
std::string Describe(const Json& value) {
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

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(std::filesystem::path file, engine::Log& log)
    : file_(std::move(file)), log_(log) {
  Load();
}

void JsonFilePreferenceStore::Load() {
  const FileRead read = ReadFile(file_);
  // A missing file is not a fault: the store starts empty without a warning.
  if (!read.exists) return;
  if (!read.failure.empty()) {
    SetAside(read.failure);
    return;
  }
  Json root;
  try {
    root = Json::parse(read.bytes);
  } catch (const Json::parse_error& e) {
    SetAside("is not valid JSON: " + WithoutTag(e.what()));
    return;
  }
  if (!root.is_object()) {
    SetAside(std::string("holds a JSON ") + root.type_name() + ", not an object");
    return;
  }
  // Built aside and kept only when every value is usable: nothing is half-loaded.
  Values loaded;
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      loaded.emplace(key, value.get<std::string>());
    } else if (std::optional<int> i = AsInt(value)) {
      loaded.emplace(key, *i);
    } else {
      SetAside("has " + Describe(value) + " for \"" + key + "\" where an integer or a string belongs");
      return;
    }
  }
  values_ = std::move(loaded);
}

void JsonFilePreferenceStore::SetAside(const std::string& reason) {
  std::filesystem::path aside = file_;
  // += appends to the name itself, giving preferences.json.corrupt, where / would add a directory
  // level. The rename replaces an earlier .corrupt file.
  aside += ".corrupt";
  std::string fate;
  if (::rename(file_.c_str(), aside.c_str()) == 0)
    fate = "it was moved to " + aside.string();
  else
    fate = std::string("it could not be moved aside (") + std::strerror(errno) + ") and the next save replaces it";
  log_.Warning("Preferences file " + file_.string() + " " + reason + "; " + fate + ", and the defaults are used");
}

int JsonFilePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A value stored as a string counts as absent here, though HasKey still finds it.
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

void JsonFilePreferenceStore::SetInt(std::string_view key, int value) {
  // Replaces an earlier value even of the other type; the file is unchanged until Save.
  values_.insert_or_assign(std::string(key), value);
}

std::string JsonFilePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  // The map's std::less<> lets a string_view be looked up without building a std::string.
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

void JsonFilePreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

bool JsonFilePreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void JsonFilePreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void JsonFilePreferenceStore::Save() {
  // Started as an object so that an empty store is written as {}; a default Json would be written
  // as null and refused by the next Load.
  Json root = Json::object();
  for (const auto& [key, value] : values_)
    std::visit([&](const auto& v) { root[key] = v; }, value);
  std::string text;
  try {
    // The text is complete before the file is touched, so a dump that throws leaves the saved
    // preferences as they were.
    text = root.dump(2) + "\n";
  } catch (const Json::type_error& e) {  // a key or value that is not UTF-8
    log_.Error("Preferences file " + file_.string() + " was not saved: " + WithoutTag(e.what()));
    return;
  }
  if (std::optional<std::string> failure = WriteFileAtomically(file_, text))
    log_.Error("Preferences file " + file_.string() + " was not saved: " + *failure);
}

}  // namespace platform
