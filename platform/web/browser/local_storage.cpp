/*
 * Keeps string values in the browser's localStorage through small JavaScript functions, with a
 * prefix put before each key on the way in and taken off again when the keys are listed. Errors
 * thrown by the storage are caught in the JavaScript and come back as a return value or are
 * dropped, so none reaches the C++ code. Buffers allocated there pass to the C++ side, which frees
 * them through unique_ptr.
 */
#include "platform/web/browser/local_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kPrefix = "hoprace:";

// clang-format off
EM_JS(int, hop_storage_available, (), {
  try {
    // A trial write, because storage with no quota can be reachable and still refuse every value.
    // The probe is removed again so that Keys does not list it.
    var probe = "hoprace:probe";
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// The value's bytes in a buffer the caller frees; -1 when there is no such key.
EM_JS(int, hop_storage_get, (const char* key, unsigned char** out), {
  var value = null;
  try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { value = null; }
  if (value === null) return -1;
  var bytes = _malloc(value.length + 1);
  for (var i = 0; i < value.length; ++i) HEAPU8[bytes + i] = value.charCodeAt(i) & 255;
  HEAPU32[out >> 2] = bytes;
  return value.length;
});

// Null on success, else the browser's reason in a buffer the caller frees.
EM_JS(char*, hop_storage_set, (const char* key, const unsigned char* bytes, int size), {
  var parts = [];
  for (var i = 0; i < size; i += 8192)
    parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 8192))));
  try {
    window.localStorage.setItem(UTF8ToString(key), parts.join(""));
    return 0;
  } catch (e) {
    var text = "the browser's storage refused it (" + e.name + ")";
    var length = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(length);
    stringToUTF8(text, buffer, length);
    return buffer;
  }
});

EM_JS(void, hop_storage_remove, (const char* key), {
  try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

// The game's keys, without the prefix, one a line, in a buffer the caller frees.
EM_JS(char*, hop_storage_keys, (const char* prefix), {
  var start = UTF8ToString(prefix);
  var keys = [];
  try {
    for (var i = 0; i < window.localStorage.length; ++i) {
      var key = window.localStorage.key(i);
      // The list is split at line breaks, so a key holding one would come back as two and is left
      // out.
      if (key !== null && key.startsWith(start) && key.indexOf("\n") < 0) keys.push(key.substring(start.length));
    }
  } catch (e) {}
  var text = keys.join("\n");
  var length = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(length);
  stringToUTF8(text, buffer, length);
  return buffer;
});
// clang-format on

std::string Key(const std::string& key) { return kPrefix + key; }

struct Free {
  void operator()(void* p) const { std::free(p); }
};

}  // namespace

namespace platform {

bool LocalStorage::Available() { return hop_storage_available() != 0; }

std::optional<std::string> LocalStorage::Get(const std::string& key) const {
  unsigned char* bytes = nullptr;
  const int size = hop_storage_get(Key(key).c_str(), &bytes);
  // No buffer was allocated in this case. An empty value gives size 0 with a buffer to free, so it
  // stays distinct from a missing key.
  if (size < 0) return std::nullopt;
  std::unique_ptr<unsigned char, Free> owned(bytes);
  // The size is passed because a value may hold zero bytes.
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
}

std::optional<std::string> LocalStorage::Set(const std::string& key, std::string_view value) {
  std::unique_ptr<char, Free> failure(hop_storage_set(Key(key).c_str(), reinterpret_cast<const unsigned char*>(value.data()),
                                                      static_cast<int>(value.size())));
  if (!failure) return std::nullopt;
  return std::string(failure.get());
}

void LocalStorage::Remove(const std::string& key) { hop_storage_remove(Key(key).c_str()); }

std::vector<std::string> LocalStorage::Keys() const {
  std::unique_ptr<char, Free> text(hop_storage_keys(kPrefix));
  std::vector<std::string> keys;
  std::string_view rest(text.get());
  while (!rest.empty()) {
    // The last key has no line break after it, so find gives npos there and min cuts both lengths
    // to what is left.
    const size_t end = std::min(rest.find('\n'), rest.size());
    keys.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return keys;
}

}  // namespace platform
