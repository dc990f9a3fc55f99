// What a front end does for a scenario run: it starts the game (at first, and again after a
// quit or a kill, always from the same user directory), runs its frames, and ends it when told.
// The headless runner (app/headless/run_command) and the desktop front end each implement it.
#pragma once

#include <functional>
#include <string>

namespace engine {
class FileSystem;
}
namespace startup {
class RunningGame;
struct StartupOptions;
}  // namespace startup

namespace scenario {

class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;
  // Starts the game through startup::StartGame, with `prepare` applied to the start-up options
  // just before, and adds the front end's platform to it. Returns the running game, or nullptr
  // with `error` saying why it could not start.
  virtual startup::RunningGame* Start(const std::function<void(startup::StartupOptions&)>& prepare,
                                      std::string& error) = 0;
  // Ends the running game at once, with no further frame: after an orderly quit, or as if the
  // process were killed.
  virtual void Stop() = 0;
  // The file system the game's user files are on.
  virtual engine::FileSystem& Files() = 0;
};

}  // namespace scenario
