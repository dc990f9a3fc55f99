// tests/fixtures/zones_pack in a world with the game's types, plus two probe commands that
// write what they were run on into the world's journal: ProbeTriggerCommand "<name> <target
// collider's object>", ProbeBaseObjectCommand "<name> <invoker's object>", and a sound throttle
// that writes its plays, ProbeThrottledSound. Frames are 25 ms.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/content_library.h"
#include "tests/support/disk_files.h"
#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"
#include "game/game_types.h"
#include "game/track/commands/triggerable/throttled_sound_command.h"
#include "game/track/zones/a_triggerable_so_command.h"
#include "game/track/zones/triggerable.h"

namespace zones_test {

// Seconds per frame, so 40 frames make one second.
constexpr float kStep = 0.025f;

using Lines = std::vector<std::string>;
// Kept once per world through PerWorld, so commands and tests reach the same lines without passing
// them around, and two worlds in one test do not mix.
struct Journal {
  Lines lines;
};

// Gives "-" when the zone has no target, so a probe can write its line in that case too instead of
// following a null pointer.
inline std::string TargetName(GameLogic::Components::Triggerable& zone) {
  engine::Collider* target = zone.Target();
  return target ? target->Object().Name() : "-";
}

// Writes the target as it stands at the moment the zone runs the command, which lets a test check
// both the order of commands and the target they saw.
struct ProbeTriggerCommand : GameLogic::Commands::Triggerable::ATriggerableSOCommand {
  void Execute(GameLogic::Components::Triggerable& invoker) override {
    invoker.World().PerWorld<Journal>().lines.push_back(_name + " " + TargetName(invoker));
  }
  std::string _name;
};

// The counterpart for base objects: it has no target to report, so it names the object it was
// invoked on.
struct ProbeBaseObjectCommand : GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand {
  void Execute(GameCore::BaseObjects::BaseObject& invoker) override {
    invoker.World().PerWorld<Journal>().lines.push_back(_name + " " + invoker.Object().Name());
  }
  std::string _name;
};

// The zone sound throttle with its play written down: "play <zone object>".
struct ProbeThrottledSound : GameLogic::Commands::Triggerable::ThrottledSoundCommand {
 protected:
  // Overrides just the playing, so whatever the throttle decides beforehand stays in force and a
  // line appears when it lets a sound through.
  void Play(GameLogic::Components::Triggerable& invoker) override {
    invoker.World().PerWorld<Journal>().lines.push_back("play " + invoker.Object().Name());
  }
};

// Engine and game types go in first, because the probes name game command classes as their bases.
// The _name fields are registered so that the fixture files can fill them in.
inline engine::TypeRegistry ZoneTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  types.Add<ProbeTriggerCommand>("ProbeTriggerCommand", "Tests")
      .Base<GameLogic::Commands::Triggerable::ATriggerableSOCommand>()
      .Field("_name", &ProbeTriggerCommand::_name, "written first");
  types.Add<ProbeBaseObjectCommand>("ProbeBaseObjectCommand", "Tests")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>()
      .Field("_name", &ProbeBaseObjectCommand::_name, "written first");
  types.Add<ProbeThrottledSound>("ProbeThrottledSound", "Tests")
      .Base<GameLogic::Commands::Triggerable::ThrottledSoundCommand>();
  return types;
}

// A missing variable is recorded as a test failure without stopping: the path then falls back to a
// relative "zones_pack".
inline std::filesystem::path ZonesPackDirectory() {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "") / "zones_pack";
}

// Far from every zone the tests place at the origin.
const engine::Vec3 kAway(0.0f, 0.0f, -50.0f);

// A world together with its content library, type registry and log sink. The helpers turn a failed
// lookup into an exception, so they can return references and the tests need no null checks.
struct ZonesWorld {
  ZonesWorld() {
    // Added before the library is built, so that errors logged while the content loads are caught
    // as well.
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), ZonesPackDirectory());
    // The raw pointer is taken before ownership moves to the world on the next line; it is valid
    // as long as the world keeps this content.
    library = content.get();
    world.SetContent(std::move(content));
  }

  // An instance of the template, live, at `position`.
  engine::SceneObject& Place(std::string_view templatePath, const engine::Vec3& position = kAway) {
    const engine::Template* tmpl = library->FindTemplate(templatePath);
    if (!tmpl) {
      // The library's problems are reported one by one before the throw, since the exception
      // itself names just the path.
      for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.Line();
      throw std::runtime_error(std::string(templatePath) + " has problems");
    }
    return library->Instantiate(*tmpl, nullptr, position, engine::IdentityQuat());
  }
  template <class C>
  static C& Part(engine::SceneObject& root) {
    // Searches the children too, so a component need not sit on the template's root.
    C* c = root.GetComponentInChildren<C>();
    if (!c) throw std::runtime_error(root.Name() + " has no such component");
    return *c;
  }
  template <class A>
  A& Asset(std::string_view path) {
    A* asset = library->FindAsset<A>(path);
    if (!asset) throw std::runtime_error(std::string(path) + " has problems");
    return *asset;
  }

  // Puts the object there; the zones see it at the next frame's physics step.
  static void MoveTo(engine::SceneObject& object, const engine::Vec3& position) {
    object.GetTransform().SetPosition(position);
  }
  void Frames(int n) { world.Run(n, kStep); }
  // Hands over the lines and leaves the journal empty, so each call returns what was written since
  // the one before.
  Lines TakeJournal() { return std::exchange(world.PerWorld<Journal>().lines, {}); }
  // Looks at entries of level Error alone; warnings and information do not fail a test.
  void ExpectNoErrors() const {
    for (const auto& entry : sink->entries)
      EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
  }

  // Must stay declared before world, which is given its address: members are built in this order
  // and destroyed in reverse, so the registry outlives the world.
  engine::TypeRegistry types = ZoneTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary* library = nullptr;
  // Although declared last, it exists before the constructor's body runs and adds it to the log.
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

}  // namespace zones_test
