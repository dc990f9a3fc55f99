// The racers of tests/fixtures/track_pack in a world with the game's types, with the pointer
// and the clock driven by hand. Frames are 25 ms, so the fixture racer's 0.5 s jump lasts 20
// frames: collider back on after 4, next jump allowed after 12.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "game/core/base_objects/base_object.h"
#include "game/game_types.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "tests/support/fixtures.h"

namespace racer_test {

constexpr float kStep = 0.025f;
constexpr int kJumpFrames = 20;      // _jumpDuration 0.5 s
constexpr int kColliderFrames = 4;   // 20% of it
constexpr int kCadenceFrames = 12;   // 60% of it
constexpr float kDistance = 2.0f;    // _jumpDistance of the fixture racer

inline engine::TypeRegistry RacerTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  return types;
}

inline std::filesystem::path TrackPackDirectory() {
  return hop_test::FixturesDirectory() / "track_pack";
}

// One placed racer and the parts the tests look at.
struct Racer {
  engine::SceneObject* root = nullptr;
  GameCore::BaseObjects::BaseObject* base = nullptr;
  GameLogic::Components::PlayerIdentity* identity = nullptr;
  GameLogic::Components::Jumpable* jumpable = nullptr;
  engine::Collider* collider = nullptr;

  engine::Vec3 Position() const { return root->GetTransform().Position(); }
  bool CanJump() const { return jumpable->CanJump().Value(); }
  void SetCanMove(bool canMove) { identity->CanMove().SetValue(canMove); }
};

// A world with the fixture pack loaded; one per case, since a tap reaches every racer.
struct RacerScene {
  RacerScene() {
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), TrackPackDirectory());
    library = content.get();
    world.SetContent(std::move(content));
  }

  // An instance of the template put on `start` the way its spawner places a racer.
  Racer Place(std::string_view templatePath, const engine::Vec3& start) {
    const engine::Template* tmpl = library->FindTemplate(templatePath);
    EXPECT_NE(tmpl, nullptr) << templatePath << " has problems";
    if (!tmpl) return {};
    Racer racer;
    racer.root = &library->Instantiate(*tmpl, nullptr, start, engine::IdentityQuat());
    racer.base = racer.root->GetComponent<GameCore::BaseObjects::BaseObject>();
    racer.jumpable = racer.base->Component<GameLogic::Components::Jumpable>();
    racer.identity = racer.base->Component<GameLogic::Components::PlayerIdentity>();
    racer.collider = racer.root->GetComponentInChildren<engine::Collider>();
    racer.jumpable->SetStartPoint(start);
    return racer;
  }

  // Both pointer changes arrive before the next frame.
  void Release() { world.Input().QueuePointerRelease(engine::Vec2(0.0f)); }
  void Press() { world.Input().QueuePointerPress(engine::Vec2(0.0f)); }
  void Frames(int n) { world.Run(n, kStep); }
  // Pointer released, then one frame: the frame in which a tap takes effect.
  void Tap() {
    Release();
    Frames(1);
  }

  engine::TypeRegistry types = RacerTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

}  // namespace racer_test
