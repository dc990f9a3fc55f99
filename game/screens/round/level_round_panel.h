// The round screen's level and round lines: "Level 3", "Round 1". Both values are kept from 0
// and shown from 1; the words come from the localization tables in the current language.
#pragma once

#include "engine/core/handle.h"
#include "game/core/variables/int_reference.h"
#include "game/ui_core/screen_logic_extension.h"
#include "sdk/localization/localized_string.h"

namespace engine {
class TextElement;
class TypeRegistry;
}  // namespace engine

namespace UILogic::OnRoundScreen {

class LevelRoundPanel : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void UpdateUI() override;

 private:
  engine::Handle<engine::TextElement> _level;
  engine::Handle<engine::TextElement> _round;
  sdk::LocalizedString _levelText;
  sdk::LocalizedString _roundText;
  GameCore::Variables::IntReference _currentRound;
  GameCore::Variables::IntReference _currentLevel;
};

}  // namespace UILogic::OnRoundScreen
