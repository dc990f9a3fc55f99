// tests/fixtures/spawners_pack in a world with the engine's and the game's types, stepped by
// hand at 25 ms a frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "game/core/base_objects/base_object.h"
#include "game/game_types.h"
#include "tests/support/disk_files.h"

namespace spawners_test {

constexpr float kStep = 0.025f;

inline engine::TypeRegistry SpawnersTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  return types;
}

inline std::filesystem::path FixturesDirectory() {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "");
}

struct SpawnersPack {
  SpawnersPack() {
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), FixturesDirectory() / "spawners_pack");
    library = content.get();
    world.SetContent(std::move(content));
  }

  // An awake instance of `templatePath` at `position`.
  engine::SceneObject& Place(std::string_view templatePath, const engine::Vec3& position = engine::Vec3(0.0f)) {
    const engine::Template* tmpl = library->FindTemplate(templatePath);
    if (!tmpl) {
      for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.Line();
      throw std::runtime_error(std::string(templatePath) + " has problems");
    }
    return library->Instantiate(*tmpl, nullptr, position, engine::IdentityQuat());
  }
  template <class A>
  A& Asset(std::string_view path) {
    A* asset = library->FindAsset<A>(path);
    if (!asset) {
      for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.Line();
      throw std::runtime_error(std::string(path) + " has problems");
    }
    return *asset;
  }

  void Frames(int n) { world.Run(n, kStep); }
  // Frames until `seconds` of real time have passed.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
  int Errors() const { return sink->Count(engine::LogLevel::Error); }

  engine::TypeRegistry types = SpawnersTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

// The base object on an instance's root.
inline GameCore::BaseObjects::BaseObject& Base(engine::SceneObject& root) {
  auto* base = root.GetComponent<GameCore::BaseObjects::BaseObject>();
  if (!base) throw std::runtime_error(root.Name() + " has no base object");
  return *base;
}

}  // namespace spawners_test
