/*
 * Sets the header's text and background from the player-lost flag at each show. The wording is
 * resolved at that moment, so a change of language while the screen is up is not followed here.
 */
#include "game/screens/result/completed_round_header.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/text_element.h"
#include "engine/ui/image.h"
#include "game/analytics_ads/outside_services.h"
#include "game/players/views/required_field.h"

namespace UILogic::ResultScreen {

using GameLogic::Components::RequiredField;

void CompletedRoundHeader::Register(engine::TypeRegistry& types) {
  types.Add<CompletedRoundHeader>("CompletedRoundHeader", "UILogic.ResultScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_text", &CompletedRoundHeader::_text, "the header text")
      .Field("_lostText", &CompletedRoundHeader::_lostText, "the header after a loss")
      .Field("_wonText", &CompletedRoundHeader::_wonText, "the header after a win")
      .Field("_background", &CompletedRoundHeader::_background, "the header background")
      .Field("_wonSprite", &CompletedRoundHeader::_wonSprite, "background after a win")
      .Field("_lostSprite", &CompletedRoundHeader::_lostSprite, "background after a loss")
      .Field("_isPlayerLost", &CompletedRoundHeader::_isPlayerLost, "the player-lost flag");
}

void CompletedRoundHeader::Show() {
  ScreenLogicExtension::Show();
  // Read once, so that the text and the background are chosen by the same value.
  const bool lost = _isPlayerLost.Value();
  const sdk::Localization& localization = GameLogic::OutsideServices::Of(World()).Localization();
  // The term is chosen first and then turned into text in the current language. A missing text
  // element faults here, before the background is touched.
  RequiredField(_text, *this, "_text").SetText((lost ? _lostText : _wonText).ToString(localization));
  RequiredField(_background, *this, "_background").SetSprite(lost ? _lostSprite : _wonSprite);
}

}  // namespace UILogic::ResultScreen
