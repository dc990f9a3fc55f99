// What a scripted player needs of the game's screens: the screen core of the game scene, the
// screen on top, a control found by its object path, and where on the screen a press reaches
// it. Presses go through the engine's real pointer dispatch, so a control that is hidden,
// covered or switched off fails the way it would for a player.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
namespace UIC {
class UICore;
}

namespace autoplay {

class GameUi {
 public:
  explicit GameUi(engine::World& world) : world_(world) {}

  // The screen core of the active scene, or nullptr when it has none; found again after a load.
  UIC::UICore* Screens();
  // The name of the screen on top, or "" with none.
  std::string CurrentScreen();

  // The object at `path` ("UI/Main/StartButton": names from a root of a loaded scene down), or
  // nullptr.
  engine::SceneObject* Find(std::string_view path) const;
  // Where a press at the middle of `control`'s rectangle lands, in screen pixels; "" in
  // `problem` when a press there reaches the control, else why it does not.
  engine::Vec2 PressPoint(engine::SceneObject& control, std::string& problem);
  // A point where a tap reaches no control: the game's own tap listeners take it.
  engine::Vec2 FreePoint();

 private:
  engine::World& world_;
  engine::Handle<UIC::UICore> screens_;
  uint64_t scenesLoaded_ = 0;
};

}  // namespace autoplay
