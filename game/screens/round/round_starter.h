// Lets the round go once the countdown has ended: the progress bar shows and every racer may
// move. The countdown animation's last event calls StartRound.
#pragma once

#include "engine/core/handle.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class TypeRegistry;
}
namespace GameLogic::Controllers {
class SessionStateController;
}
class ProgressBar;

namespace UILogic::OnRoundScreen {

class RoundStarter : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void StartRound();

 private:
  engine::Handle<GameLogic::Controllers::SessionStateController> _sessionStateController;
  engine::Handle<ProgressBar> m_progressBar;
};

}  // namespace UILogic::OnRoundScreen
