// The headless front end's game: started through the one start-up with the player's files in a
// given user directory, run frame by frame on the null platform's virtual clock, and ended at
// once when asked. A scenario run and the simulation both drive it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenario/scenario_host.h"
#include "platform/storage/disk_file_system.h"
#include "platform/storage/user_paths.h"

namespace engine {
class TypeRegistry;
}
namespace platform {
class NullPlatform;
}

class HeadlessGame final : public scenario::ScenarioHost {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // `home` is where the player's files go (HOPRACE_HOME); `seed` is used unless a prepare
  // step sets another.
  HeadlessGame(const engine::TypeRegistry& types, std::filesystem::path contentDir, std::filesystem::path home,
               uint64_t seed);
  ~HeadlessGame() override;

  startup::RunningGame* Start(const std::function<void(startup::StartupOptions&)>& prepare, std::string& error) override;
  void Stop() override;
  engine::FileSystem& Files() override { return files_; }

  startup::RunningGame* Game() const { return game_.get(); }
  // One frame of the virtual clock; nothing without a running game.
  void Frame();

 private:
  const engine::TypeRegistry& types_;
  std::filesystem::path contentDir_;
  std::filesystem::path home_;
  uint64_t seed_;
  platform::DiskFileSystem files_;
  std::unique_ptr<startup::RunningGame> game_;
  std::unique_ptr<platform::NullPlatform> platform_;
};
