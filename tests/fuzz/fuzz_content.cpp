// The content loader on any file, with the game's whole type registry: the input is a content
// file beside the shipped pack (so it may refer to the pack's assets and templates), loaded as
// whatever it claims to be; a template is instantiated and a scene built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "game/game_types.h"
#include "platform/storage/disk_file_system.h"
#include "sdk/sdk_types.h"
#include "tests/support/map_file_system.h"

namespace {

struct Setup {
  Setup() {
    engine::RegisterEngineTypes(types);
    sdk::RegisterSdkTypes(types);
    RegisterGameTypes(types);
    Load(HOP_CONTENT_DIR, "content");
  }
  // The shipped pack, read once into memory.
  void Load(const std::string& from, const std::string& to) {
    for (const engine::DirectoryEntry& entry : disk.List(from).entries) {
      const std::string source = engine::JoinPath(from, entry.name);
      if (entry.kind == engine::EntryKind::Directory) Load(source, engine::JoinPath(to, entry.name));
      else if (entry.kind == engine::EntryKind::File)
        pack.files[engine::JoinPath(to, entry.name)] = disk.Read(source, size_t{64} << 20, {}).bytes;
    }
  }
  engine::TypeRegistry types;
  platform::DiskFileSystem disk;
  hop_test::MapFileSystem pack;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  hop_test::MapFileSystem files = setup.pack;
  files.files["content/fuzz/input.json"] = std::string(reinterpret_cast<const char*>(data), size);
  engine::World world(engine::WorldOptions{&setup.types});
  engine::ContentLibrary library(world, setup.types, files, "content");
  if (library.FindAsset("fuzz/input")) return 0;
  if (const engine::Template* tmpl = library.FindTemplate("fuzz/input")) {
    library.Instantiate(*tmpl);
    return 0;
  }
  library.BuildScene("fuzz/input");
  return 0;
}
