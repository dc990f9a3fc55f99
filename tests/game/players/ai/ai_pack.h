// tests/fixtures/ai_pack in a world with the engine's and the game's types plus the tests'
// counting decision, stepped by hand at 25 ms a frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/content_library.h"
#include "tests/support/disk_files.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "game/core/base_objects/base_object.h"
#include "game/game_types.h"
#include "game/players/ai/ai_logic.h"

namespace ai_test {

constexpr float kStep = 0.025f;

// Answers `_answer` and counts the questions, with the racer each came from.
class CountingLogic : public GameLogic::AI::AILogic {
 public:
  static void Register(engine::TypeRegistry& types) {
    types.Add<CountingLogic>("CountingLogic", "Tests").Base<GameLogic::AI::AILogic>().Field(
        "_answer", &CountingLogic::_answer, "what every question gets");
  }
  bool CanJump(GameCore::BaseObjects::BaseObject& invoker) override {
    ++asked;
    lastInvoker = &invoker;
    return _answer;
  }

  bool _answer = true;
  int asked = 0;
  GameCore::BaseObjects::BaseObject* lastInvoker = nullptr;
};

inline engine::TypeRegistry AiTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  CountingLogic::Register(types);
  return types;
}

inline std::filesystem::path FixturesDirectory() {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "");
}

struct AiPack {
  AiPack() {
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), FixturesDirectory() / "ai_pack");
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

  engine::TypeRegistry types = AiTypes();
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

}  // namespace ai_test
