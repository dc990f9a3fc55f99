#include "game/ui_core/screen_switchers/move_screen_switch.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace UIC::ScreenSwitchers {

void MoveScreenSwitch::Register(engine::TypeRegistry& types) {
  types.Add<MoveScreenSwitch>("MoveScreenSwitch", "UIC.ScreenSwitchers")
      .Base<AScreenSwitcher>()
      .Field("_hidepoint", &MoveScreenSwitch::_hidepoint, "where the screen is while hidden")
      .Field("_showPoint", &MoveScreenSwitch::_showPoint, "where the screen is while shown")
      .Field("_screenTransform", &MoveScreenSwitch::_screenTransform, "the object moved")
      .Field("_transitionTime", &MoveScreenSwitch::_transitionTime,
             "seconds of game time a move takes; 0 or less places the screen at once");
}

engine::Routine MoveScreenSwitch::Step(bool showing) {
  LockChain();
  const engine::Time& time = World().Time();
  const double start = time.GameTime();
  const engine::Vec3 from = (showing ? _hidepoint : _showPoint).Get().GetTransform().Position();
  const engine::Handle<engine::SceneObject> to = showing ? _showPoint : _hidepoint;
  // 1 µs of slack: frame steps that add up to the transition time end the move on that frame.
  for (double elapsed = 0.0; elapsed + 1e-6 < _transitionTime; elapsed = time.GameTime() - start) {
    const float t = static_cast<float>(elapsed / _transitionTime);
    _screenTransform.Get().GetTransform().SetPosition(glm::mix(from, to.Get().GetTransform().Position(), t));
    co_await engine::WaitFrame();
  }
  _screenTransform.Get().GetTransform().SetPosition(to.Get().GetTransform().Position());
  Finish(showing);
}

}  // namespace UIC::ScreenSwitchers
