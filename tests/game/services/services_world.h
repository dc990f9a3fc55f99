// A world for the services built by code: assets made and owned here (they outlive the
// world's objects, as loaded assets do), a memory preference store, and the services container.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "game/core/services/services_container.h"

namespace hop_test {

class ServicesWorld {
 public:
  ServicesWorld() {
    auto owned = std::make_unique<engine::MemoryPreferenceStore>();
    store = owned.get();
    world.SetPreferences(std::move(owned));
    world.Log().AddSink(log);
  }

  // A data asset of this world, loaded as content would load it.
  template <class A>
  A& Asset(const std::string& path) {
    auto owned = std::make_unique<A>();
    owned->SetWorld(world);
    owned->SetPath(path);
    A& asset = *owned;
    assets.push_back(std::move(owned));
    return asset;
  }
  // Starts the services: the container registers and initialises them in this order.
  GameCore::Services::ServicesContainer& Container(std::vector<engine::Handle<GameCore::Services::AService>> services) {
    engine::SceneObject& object = world.CreateDormantObject("Services");
    auto& container = object.AddComponent<GameCore::Services::ServicesContainer>();
    container.Services() = std::move(services);
    world.Awaken(object);
    return container;
  }

  std::vector<std::unique_ptr<engine::Asset>> assets;
  engine::World world;
  engine::MemoryPreferenceStore* store = nullptr;
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
};

}  // namespace hop_test
