// One icon per round of the session: the rounds played so far completed, the one just played
// completed or lost, the rest still to come. Icons beyond the session's rounds show "to come";
// rounds beyond the icons are not shown.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/int_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class Image;
class TypeRegistry;
}  // namespace engine

namespace UILogic::ResultScreen {

class CompletedRoundsBar : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;

 private:
  std::vector<engine::Handle<engine::Image>> _icons;
  GameCore::Variables::IntReference _currentRound;
  GameCore::Variables::BoolReference _isPlayerLost;
  engine::Sprite _completed;
  engine::Sprite _lost;
  engine::Sprite _next;
};

}  // namespace UILogic::ResultScreen
