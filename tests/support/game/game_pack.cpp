/*
 * Sets up a game world over a fixture pack and drives it in fixed steps. The constructor registers
 * the types, attaches the log sink and hands the world its content library; Place then builds
 * objects from templates, and Frames and Seconds advance time. A template that cannot be found
 * raises an exception, after the library's problems have been added as test failures.
 */
#include "tests/support/game/game_pack.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine_types.h"
#include "game/core/base_objects/base_object.h"
#include "game/game_types.h"
#include "tests/support/disk_files.h"
#include "tests/support/fixtures.h"

namespace hop_test {

namespace {

engine::TypeRegistry PackTypes(GamePack::AddTypes addTypes) {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  // Runs last, so extra types may build on the engine's and the game's; null means none.
  if (addTypes) addTypes(types);
  return types;
}

}  // namespace

GamePack::GamePack(std::string_view pack, float frame, AddTypes addTypes)
    : step(frame), types(PackTypes(addTypes)), world(engine::WorldOptions{.types = &types}) {
  world.Log().AddSink(sink);
  auto content = std::make_unique<engine::ContentLibrary>(world, types, DiskFiles(), FixturesDirectory() / pack);
  // Taken before the move, which leaves `content` empty; the library is handed to the world from
  // then on.
  library = content.get();
  world.SetContent(std::move(content));
}

engine::SceneObject& GamePack::Place(std::string_view templatePath, const engine::Vec3& position) {
  const engine::Template* tmpl = library->FindTemplate(templatePath);
  // This call throws, so `tmpl` is not null below.
  if (!tmpl) FailWithProblems(templatePath);
  return library->Instantiate(*tmpl, nullptr, position, engine::IdentityQuat());
}

void GamePack::Frames(int n) { world.Run(n, step); }

// Adding 0.5 before the cast rounds to the nearest frame: a quotient of 29.999 becomes 30, not 29.
void GamePack::Seconds(float seconds) { Frames(static_cast<int>(seconds / step + 0.5f)); }

int GamePack::Errors() const { return sink->Count(engine::LogLevel::Error); }

void GamePack::FailWithProblems(std::string_view path) const {
  for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.Line();
  throw std::runtime_error(std::string(path) + " has problems");
}

GameCore::BaseObjects::BaseObject& Base(engine::SceneObject& root) {
  auto* base = root.GetComponent<GameCore::BaseObjects::BaseObject>();
  if (!base) throw std::runtime_error(root.Name() + " has no base object");
  return *base;
}

}  // namespace hop_test
