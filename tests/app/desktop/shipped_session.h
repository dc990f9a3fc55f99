// The shipped game as a person plays it through a front end: the screen on top, where a control
// sits on the screen, the player's racer. The player's presses go in through the front-end loop,
// as the window's events do. Shared by the desktop tests and benchmarks (no test framework in it).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frontend/frontend_loop.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "platform/storage/user_paths.h"

namespace GameCore::BaseObjects {
class BaseObject;
}
namespace engine {
class ContentLibrary;
}

namespace desktop_test {

// The shipped content/, found from the tests' fixtures (HOP_FIXTURES, set by ctest).
std::filesystem::path ShippedContent();

// The player's files under `home`.
platform::Environment HomeAt(const std::filesystem::path& home);

class ShippedSession {
 public:
  ShippedSession(engine::World& world, engine::ContentLibrary& library, frontend::FrontendLoop& loop);

  // The name of the screen on top of the game's screen core; empty before there is one.
  std::string CurrentScreen() const;
  // The centre of the control at `path` below the screen core ("Main/StartButton"), in pixels;
  // throws std::runtime_error when there is none.
  engine::Vec2 ScreenPointOf(std::string_view path) const;
  // The rectangle of the control at `path` on the screen, in pixels (min: top left).
  struct PixelBox {
    engine::Vec2 min;
    engine::Vec2 max;
  };
  PixelBox ScreenBoxOf(std::string_view path) const;
  // Presses and releases the primary pointer at `at`, for the next update.
  void Tap(engine::Vec2 at);
  GameCore::BaseObjects::BaseObject* Player() const;
  // Where the racers' bodies are on a screen of `width` x `height` pixels, seen through the
  // scene's camera as the drawing sees it; racers behind the camera are left out.
  std::vector<engine::Vec2> RacersOnScreen(int width, int height) const;
  int PlayerJumps() const;
  bool PlayerMayMove() const;

 private:
  engine::World& world_;
  engine::ContentLibrary& library_;
  frontend::FrontendLoop& loop_;
};

}  // namespace desktop_test
