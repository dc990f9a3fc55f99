// Where the game keeps the player's files on a desktop: preferences in the config directory,
// the log (and later analytics and notification files) in the data directory.
// HOPRACE_HOME, when set, puts every user file in the one directory it names; otherwise the
// XDG base directories apply. Nothing is created here: each writer creates its directory when
// it first writes.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Value of an environment variable, or nullopt when it is not set. Passed in, so tests can
// resolve paths without touching the process environment.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The environment of this process.
Environment ProcessEnvironment();

class UserPaths {
 public:
  // Throws std::runtime_error when the environment names no place at all (no HOPRACE_HOME,
  // no usable XDG directory and no HOME).
  static UserPaths Resolve(const Environment& environment);

  const std::filesystem::path& ConfigDir() const { return configDir_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  std::filesystem::path PreferencesFile() const { return configDir_ / "preferences.json"; }
  std::filesystem::path LogFile() const { return dataDir_ / "hoprace.log"; }

 private:
  UserPaths(std::filesystem::path configDir, std::filesystem::path dataDir)
      : configDir_(std::move(configDir)), dataDir_(std::move(dataDir)) {}

  std::filesystem::path configDir_;
  std::filesystem::path dataDir_;
};

}  // namespace platform
