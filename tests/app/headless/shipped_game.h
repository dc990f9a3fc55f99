// The shipped game (content/) started as `play` starts it, with the player's files in a home of
// its own, the narrator telling it and the scripted player at the controls. Standard output is
// captured while it lives, so the narration can be read back (one game at a time).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/headless/scripted_human.h"
#include "app/headless/session_narrator.h"
#include "app/startup/all_types.h"
#include "app/startup/game_startup.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/int_variable.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/player_identity.h"
#include "platform/null/null_platform.h"
#include "platform/storage/disk_file_system.h"
#include "sdk/social/json_lines_event_sink.h"
#include "tests/support/content_test_types.h"

namespace headless_test {

inline std::filesystem::path ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content";
}

class ShippedGame {
 public:
  explicit ShippedGame(uint64_t seed = 1, std::string nickname = "") {
    RegisterAllTypes(types_);
    start_.files = &files_;
    start_.contentDir = ShippedContent();
    start_.seed = seed;
    const std::string home = home_.Dir().string();
    start_.environment = [home](std::string_view name) -> std::optional<std::string> {
      if (name == "HOPRACE_HOME") return home;
      if (name == "LANG") return std::string("en_GB.UTF-8");
      return std::nullopt;
    };
    testing::internal::CaptureStdout();
    capturing_ = true;
    startup::StartupResult started = startup::StartGame(types_, start_);
    if (!started.game) throw std::runtime_error("the shipped game did not start: " + started.error);
    game_ = std::move(started.game);
    platform_.emplace(World(), 1.0f / 60.0f);
    narrator_.emplace(World(), game_->Library(), platform_->Audio(), game_->AdMediation());
    narrator_->Attach();
    human_.emplace(World(), game_->Library(), *narrator_, std::move(nickname));
  }
  ~ShippedGame() { Collect(false); }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  engine::World& World() { return game_->World(); }
  template <class A>
  A& Asset(std::string_view path) {
    A* asset = game_->Library().FindAsset<A>(path);
    if (!asset) throw std::runtime_error(std::string(path) + " is not in the shipped pack");
    return *asset;
  }
  SessionNarrator& Narrator() { return *narrator_; }
  engine::ContentLibrary& Library() { return game_->Library(); }
  // Analytics events written so far.
  long EventsWritten() { return game_->EventFile() ? game_->EventFile()->File().Written() : 0; }

  // One frame as `play` runs it: the scripted player, the world, the narrator; false when the
  // player found the game not answering.
  bool Frame(bool playing = true) {
    const bool answering = !playing || human_->Step();
    platform_->Frame();
    narrator_->Frame();
    return answering;
  }
  // The scripted player's look and taps before a frame; false when the game stopped answering.
  bool PlayerStep() { return human_->Step(); }
  // The world's own frame, nothing around it.
  void WorldFrame() { platform_->Frame(); }
  // The narrator's look at the world as it stands.
  void Tell() { narrator_->Frame(); }
  // Frames until `done` holds, at most `seconds` of game time.
  template <class F>
  bool RunUntil(F done, double seconds, bool playing = true) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i)
      if (!Frame(playing)) return false;
    return done();
  }
  // Until the countdown of the first round has let every racer go.
  void StartRace() {
    if (!RunUntil([&] { return Movable() == Int("variables/max_players").Value(); }, 20.0))
      throw std::runtime_error("the first round never began:\n" + Told());
  }

  GameCore::Variables::IntVariable& Int(std::string_view path) { return Asset<GameCore::Variables::IntVariable>(path); }
  GameCore::RuntimeLists::RuntimeList& Racers() { return Asset<GameCore::RuntimeLists::RuntimeList>("lists/racers"); }
  GameLogic::Components::PlayerIdentity& Racer(int id) {
    for (const auto& entry : Racers().Objects())
      if (auto* racer = entry.Lock())
        if (auto* identity = racer->Component<GameLogic::Components::PlayerIdentity>(); identity && identity->PlayerID().Value() == id)
          return *identity;
    throw std::runtime_error("no listed racer " + std::to_string(id));
  }
  int Movable() {
    int count = 0;
    for (const auto& entry : Racers().Objects())
      if (auto* racer = entry.Lock())
        if (auto* identity = racer->Component<GameLogic::Components::PlayerIdentity>(); identity && identity->CanMove().Value())
          ++count;
    return count;
  }
  // Everything told so far. Test failures reported while the capture is on are captured
  // too: check after StopTelling.
  const std::string& Told() {
    Collect(true);
    return told_;
  }
  // Ends the capture; everything told.
  const std::string& StopTelling() {
    Collect(false);
    return told_;
  }
  const std::filesystem::path& Home() const { return home_.Dir(); }

 private:
  // Takes what the capture holds, and captures on when `more`.
  void Collect(bool more) {
    if (!capturing_) return;
    told_ += testing::internal::GetCapturedStdout();
    capturing_ = more;
    if (more) testing::internal::CaptureStdout();
  }

  engine::TypeRegistry types_;
  content_test::TempPack home_;
  platform::DiskFileSystem files_;
  startup::StartupOptions start_;
  std::unique_ptr<startup::RunningGame> game_;
  std::optional<platform::NullPlatform> platform_;
  std::optional<SessionNarrator> narrator_;
  std::optional<ScriptedHuman> human_;
  bool capturing_ = false;
  std::string told_;
};

}  // namespace headless_test
