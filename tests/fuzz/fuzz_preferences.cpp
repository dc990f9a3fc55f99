// The preference store on any file: it loads (or sets the file aside), answers, and saves a
// file that a second store reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/json_file_preference_store.h"
#include "tests/support/map_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hop_test::MapFileSystem files;
  files.files["home/preferences.json"] = std::string(reinterpret_cast<const char*>(data), size);
  engine::Log log;
  engine::JsonFilePreferenceStore store(files, "home/preferences.json", log);
  const int level = store.GetInt("playerLevel", 0);
  const std::string name = store.GetString("playerName", "player");
  store.SetInt("FirstRun", 1);
  store.Save();
  engine::JsonFilePreferenceStore reloaded(files, "home/preferences.json", log);
  if (reloaded.GetInt("playerLevel", 0) != level || reloaded.GetString("playerName", "player") != name ||
      reloaded.GetInt("FirstRun", 0) != 1)
    __builtin_trap();
  return 0;
}
