/*
 * Builds each line from a localized word, a space and a number. UpdateUI reads the words and the
 * values afresh on every call and keeps no copy, so a new language or round appears at the next
 * update.
 */
#include "game/screens/round/level_round_panel.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/text_element.h"
#include "game/analytics_ads/outside_services.h"
#include "game/players/views/required_field.h"

namespace UILogic::OnRoundScreen {

using GameLogic::Components::RequiredField;

void LevelRoundPanel::Register(engine::TypeRegistry& types) {
  types.Add<LevelRoundPanel>("LevelRoundPanel", "UILogic.OnRoundScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_level", &LevelRoundPanel::_level, "shows the level line")
      .Field("_round", &LevelRoundPanel::_round, "shows the round line")
      .Field("_levelText", &LevelRoundPanel::_levelText, "the word before the level number")
      .Field("_roundText", &LevelRoundPanel::_roundText, "the word before the round number")
      .Field("_currentRound", &LevelRoundPanel::_currentRound, "the current round, from 0")
      .Field("_currentLevel", &LevelRoundPanel::_currentLevel, "the current level, from 0");
}

void LevelRoundPanel::UpdateUI() {
  ScreenLogicExtension::UpdateUI();
  const sdk::Localization& localization = GameLogic::OutsideServices::Of(World()).Localization();
  // Only the text is shifted by one, the stored value stays as it is: a level of 2 reads as 3. The
  // word comes before the number in every language, since the order is fixed here and not in the
  // localized string.
  RequiredField(_level, *this, "_level")
      .SetText(_levelText.ToString(localization) + " " + std::to_string(_currentLevel.Value() + 1));
  // Uses its own word and counter, so a round of 0 reads as 1 whatever the level is.
  RequiredField(_round, *this, "_round")
      .SetText(_roundText.ToString(localization) + " " + std::to_string(_currentRound.Value() + 1));
}

}  // namespace UILogic::OnRoundScreen
