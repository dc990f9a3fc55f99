/*
 * Compares each icon's index with the current round at every show and gives it one of three
 * sprites.
 */
#include "game/screens/result/completed_rounds_bar.h"

#include "engine/content/type_builder.h"
#include "engine/ui/image.h"

namespace UILogic::ResultScreen {

void CompletedRoundsBar::Register(engine::TypeRegistry& types) {
  types.Add<CompletedRoundsBar>("CompletedRoundsBar", "UILogic.ResultScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_icons", &CompletedRoundsBar::_icons, "one icon per round, in round order")
      .Field("_currentRound", &CompletedRoundsBar::_currentRound, "the round just played, from 0")
      .Field("_isPlayerLost", &CompletedRoundsBar::_isPlayerLost, "the player-lost flag")
      .Field("_completed", &CompletedRoundsBar::_completed, "a completed round")
      .Field("_lost", &CompletedRoundsBar::_lost, "the lost round")
      .Field("_next", &CompletedRoundsBar::_next, "a round still to come");
}

void CompletedRoundsBar::Show() {
  ScreenLogicExtension::Show();
  const int round = _currentRound.Value();
  const bool lost = _isPlayerLost.Value();
  for (size_t i = 0; i < _icons.size(); ++i) {
    engine::Image* icon = _icons[i].Lock();
    // An empty slot is skipped but still counts as a round, so the icons after it keep their
    // places.
    if (!icon) continue;
    const int index = static_cast<int>(i);
    // The flag matters only where index equals round. With round 2 and five icons, 0 and 1 are
    // completed, 2 is lost or completed, and 3 and 4 are next.
    icon->SetSprite(index < round ? _completed : index > round ? _next : lost ? _lost : _completed);
  }
}

}  // namespace UILogic::ResultScreen
