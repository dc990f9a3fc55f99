#include "game/ui_core/screen_switchers/move_screen_switch.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace UIC::ScreenSwitchers {

using GameLogic::Components::RequiredField;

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
  // Read anew each frame: the points may move, and an object gone is named as the fault.
  const auto point = [this](bool shown) -> engine::SceneObject& {
    return shown ? RequiredField(_showPoint, *this, "_showPoint") : RequiredField(_hidepoint, *this, "_hidepoint");
  };
  const engine::Vec3 from = point(!showing).GetTransform().Position();
  // 1 µs of slack: frame steps that add up to the transition time end the move on that frame.
  for (double elapsed = 0.0; elapsed + 1e-6 < _transitionTime; elapsed = time.GameTime() - start) {
    const float t = static_cast<float>(elapsed / _transitionTime);
    RequiredField(_screenTransform, *this, "_screenTransform")
        .GetTransform()
        .SetPosition(glm::mix(from, point(showing).GetTransform().Position(), t));
    co_await engine::WaitFrame();
  }
  RequiredField(_screenTransform, *this, "_screenTransform").GetTransform().SetPosition(point(showing).GetTransform().Position());
  Finish(showing);
}

}  // namespace UIC::ScreenSwitchers
