/*
 * Gives a content-built screen object a StartRound action that moves the screen and the session
 * into the running round together, through two handles bound by registration.
 */
#include "game/screens/round/round_starter.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"
#include "game/screens/round/progress_bar.h"
#include "game/session/session_state_controller.h"

namespace UILogic::OnRoundScreen {

using GameLogic::Components::RequiredField;

void RoundStarter::Register(engine::TypeRegistry& types) {
  types.Add<RoundStarter>("RoundStarter", "UILogic.OnRoundScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_sessionStateController", &RoundStarter::_sessionStateController, "the session")
      .Field("m_progressBar", &RoundStarter::m_progressBar, "the round's progress bar")
      .Method("StartRound", &RoundStarter::StartRound);
}

void RoundStarter::StartRound() {
  // The bar comes before movement is switched on, so an exception while finding or showing it
  // leaves the racers' movement untouched.
  RequiredField(m_progressBar, *this, "m_progressBar").Show();
  RequiredField(_sessionStateController, *this, "_sessionStateController").SetMovement(true);
}

}  // namespace UILogic::OnRoundScreen
