// The revive offer's timer: an animation shows it running, and when it runs out while the
// revive screen is still shown, the result screen follows. Every check is against the
// screen's Active flag, so a call that outlives the screen does nothing.
#pragma once

#include "engine/core/handle.h"
#include "game/core/variables/float_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

namespace UILogic::RebornForAdScreen {

class RebornForAdSlider : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;
  void Hide() override;

  // Schedules TimeOut after the wait time, while the screen is shown.
  void StartTimer();
  void StopTimer();
  // Shows the result screen, while the revive screen is shown.
  void TimeOut();

 private:
  GameCore::Variables::FloatReference _rebornForAdWaitTime;
  engine::Handle<UIC::UIScreen> _resultScreen;
  engine::Handle<engine::Animator> _animator;
};

}  // namespace UILogic::RebornForAdScreen
