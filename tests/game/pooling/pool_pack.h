// A world with the game's types, the pool tests' content (tests/fixtures/pool_pack) and a probe
// type that counts its spawn and despawn hooks in the world.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/content/template_ref.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/scenes/scene.h"
#include "engine/scenes/scene_manager.h"
#include "game/pooling/object_pool.h"
#include "game/pooling/poolable_object.h"
#include "tests/support/fixtures.h"

namespace Pelk::Pooling::test {

// Kept in the world's per-world storage, so the counts start at zero with each test's world and
// outlive the probes that raised them.
struct ProbeJournal {
  int spawns = 0;
  int despawns = 0;
};

class PoolProbe : public PoolableObject {
 public:
  void OnSpawn() override {
    ++World().PerWorld<ProbeJournal>().spawns;
    // The world's count covers all probes; this one stays with the instance and shows that it was
    // reused.
    ++spawnsHere;
  }
  void OnDespawn() override { ++World().PerWorld<ProbeJournal>().despawns; }
  int spawnsHere = 0;
};

engine::TypeRegistry PoolTypes();

class PoolPack : public testing::Test {
 protected:
  PoolPack() {
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(),
                                                            hop_test::FixturesDirectory() / "pool_pack");
    // Takes the raw pointer before the move below hands the content to the world, which owns it
    // from then on.
    library = content.get();
    world.SetContent(std::move(content));
  }

  // A missing template fails the test but still gives back an empty reference, so null is not
  // dereferenced.
  engine::TemplateRef Template(std::string_view path) {
    const engine::Template* found = library->FindTemplate(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? engine::TemplateRef(*found, *library) : engine::TemplateRef();
  }

  // Loads the pack's game scene at the end of a frame, as a session's reload does.
  void LoadGameScene() {
    world.Scenes().LoadScene(0);
    world.Tick(0.02f);
  }

  int ScenesNamed(std::string_view name) {
    int count = 0;
    for (engine::Scene* scene : world.Scenes().LoadedScenes()) count += scene->Name() == name;
    return count;
  }

  // Counts idle, inactive probes as well as those in use, so a rise means a new instance and a
  // reuse leaves it unchanged.
  int LiveProbes() {
    int count = 0;
    for (engine::Component* c : world.AllComponents()) count += dynamic_cast<PoolProbe*>(c) != nullptr;
    return count;
  }

  ProbeJournal& Journal() { return world.PerWorld<ProbeJournal>(); }

  // Declared before the world, which is given its address: members are built in this order and
  // destroyed in reverse, so the registry outlives the world.
  engine::TypeRegistry types = PoolTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

}  // namespace Pelk::Pooling::test
