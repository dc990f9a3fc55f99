/*
 * Offers one button with two meanings, chosen by the player-lost flag: UpdateUI sets the caption
 * and background by it, and Action picks its branch by it. Each reads the flag afresh, so what the
 * button says matches what it does as long as the flag stays the same between the two. A click
 * arrives through Clicked(), a designer's binding through the registered Action.
 */
#include "game/screens/result/result_next_action_button.h"

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/ui/text_element.h"
#include "engine/ui/image.h"
#include "game/analytics_ads/ad_manager.h"
#include "game/analytics_ads/outside_services.h"
#include "game/players/views/required_field.h"
#include "game/session/session_state_controller.h"
#include "game/ui_core/ui_screen.h"

namespace UILogic::ResultScreen {

using GameLogic::Components::RequiredField;

void ResultNextActionButton::Register(engine::TypeRegistry& types) {
  types.Add<ResultNextActionButton>("ResultNextActionButton", "UILogic.ResultScreen")
      .Base<AButtonExtension>()
      .Field("_text", &ResultNextActionButton::_text, "the button caption")
      .Field("_nextText", &ResultNextActionButton::_nextText, "caption after a win")
      .Field("_restartText", &ResultNextActionButton::_restartText, "caption after a loss")
      .Field("_backImage", &ResultNextActionButton::_backImage, "the button background")
      .Field("_lostBack", &ResultNextActionButton::_lostBack, "background after a loss")
      .Field("_wonBack", &ResultNextActionButton::_wonBack, "background after a win")
      .Field("_isPlayerLost", &ResultNextActionButton::_isPlayerLost, "the player-lost flag")
      .Field("_roundScreen", &ResultNextActionButton::_roundScreen, "the round screen")
      .Field("_onDoNextState", &ResultNextActionButton::_onDoNextState, "the session's next-state list")
      .Field("_sessionState", &ResultNextActionButton::_sessionState, "the session")
      .Field("_adsEnabled", &ResultNextActionButton::_adsEnabled, "the ads-enabled flag")
      .Method("Action", &ResultNextActionButton::Action);
}

void ResultNextActionButton::UpdateUI() {
  ScreenLogicExtension::UpdateUI();
  const bool lost = _isPlayerLost.Value();
  const sdk::Localization& localization = GameLogic::OutsideServices::Of(World()).Localization();
  RequiredField(_text, *this, "_text").SetText((lost ? _restartText : _nextText).ToString(localization));
  RequiredField(_backImage, *this, "_backImage").SetSprite(lost ? _lostBack : _wonBack);
}

void ResultNextActionButton::Action() {
  // The ad step comes before any change to the session, so a missing AdManager faults with the
  // session as it was. With ads disabled the manager is not looked up at all and need not exist.
  if (_adsEnabled.Value()) {
    AdManager* ads = AdManager::Instance(World());
    if (!ads) throw engine::MissingReferenceError(engine::ComponentFault(*this, "no AdManager is alive"));
    // No result is looked at, so a refused ad does not stop the step below.
    ads->ShowInterstitial();
  }
  if (_isPlayerLost.Value()) {
    RequiredField(_sessionState, *this, "_sessionState").EndGame();
    // Leaving here keeps an ended session from also running the next-state list or showing the
    // round screen.
    return;
  }
  // The session's commands are executed before the round screen is shown. _roundScreen is checked
  // only afterwards, so when it is unset the fault comes after the list has run.
  _onDoNextState.Execute();
  RequiredField(_roundScreen, *this, "_roundScreen").ShowSelf();
}

}  // namespace UILogic::ResultScreen
