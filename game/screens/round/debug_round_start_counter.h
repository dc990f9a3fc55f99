// A plain 3, 2, 1 on the round screen, a second of game time each, cleared after the third;
// it starts again with every show of the screen and is not stopped by a hide.
#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace UILogic::OnRoundScreen {

class DebugRoundStartCounter : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;

 private:
  engine::Routine Counter();

  engine::Handle<engine::TextLabel> _text;
};

}  // namespace UILogic::OnRoundScreen
