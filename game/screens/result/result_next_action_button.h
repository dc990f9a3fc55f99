// The result screen's only action: after a win it moves to the next round (and shows the
// round screen), after a loss it ends the session. With ads enabled each tap first asks for an
// interstitial, which the pacing rule may refuse.
#pragma once

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/command_list_reference.h"
#include "game/screens/a_button_extension.h"
#include "sdk/localization/localized_string.h"

namespace engine {
class Image;
class TextElement;
class TypeRegistry;
}  // namespace engine
namespace GameLogic::Controllers {
class SessionStateController;
}

namespace UILogic::ResultScreen {

class ResultNextActionButton : public AButtonExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void UpdateUI() override;

  void Action();

 protected:
  void Clicked() override { Action(); }

 private:
  engine::Handle<engine::TextElement> _text;
  sdk::LocalizedString _nextText;
  sdk::LocalizedString _restartText;
  engine::Handle<engine::Image> _backImage;
  engine::Sprite _lostBack;
  engine::Sprite _wonBack;
  GameCore::Variables::BoolReference _isPlayerLost;
  engine::Handle<UIC::UIScreen> _roundScreen;
  GameCore::Variables::CommandListReference _onDoNextState;
  engine::Handle<GameLogic::Controllers::SessionStateController> _sessionState;
  GameCore::Variables::BoolReference _adsEnabled;
};

}  // namespace UILogic::ResultScreen
