// tests/fixtures/views_pack in a world with the engine's, the camera package's and the game's
// types, stepped by hand at 40 ms a frame.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/content/template_ref.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "game/core/base_objects/base_object.h"
#include "game/game_types.h"
#include "sdk/camera/camera_shake_impulse.h"
#include "sdk/geo/flag_atlas.h"
#include "tests/support/fixtures.h"

namespace views_test {

constexpr float kStep = 0.04f;

inline engine::TypeRegistry ViewsTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  sdk::CameraShakeImpulse::Register(types);
  RegisterGameTypes(types);
  return types;
}

// The country flags of the default content pack.
inline sdk::FlagAtlas ShippedFlagAtlas() {
  return sdk::FlagAtlas::Load(hop_test::DiskFiles(), hop_test::FixturesDirectory() / ".." / ".." / "content" / sdk::kFlagAtlasIndexPath);
}

struct ViewsPack {
  ViewsPack() {
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), hop_test::FixturesDirectory() / "views_pack");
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
    if (!asset) throw std::runtime_error(std::string(path) + " has problems");
    return *asset;
  }
  engine::TemplateRef Template(std::string_view path) { return engine::TemplateRef(*library->FindTemplate(path), *library); }

  void Frames(int n) { world.Run(n, kStep); }
  int Errors() const { return sink->Count(engine::LogLevel::Error); }

  engine::TypeRegistry types = ViewsTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

// The base object on an instance's root.
inline GameCore::BaseObjects::BaseObject& Base(engine::SceneObject& root) {
  return *root.GetComponent<GameCore::BaseObjects::BaseObject>();
}

}  // namespace views_test
