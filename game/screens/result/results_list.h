// The result list: the round's finishers in finishing order, then the eliminated racers from
// the first round's to the one just eliminated, with a marker on the first eliminated row.
// After round r of N racers every racer is listed once, in rows 0 to N - 1. With fewer rows
// than that, the rows there are are filled and the rest of the racers are left out.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/int_reference.h"
#include "game/session/session_players_reference.h"
#include "game/ui_core/screen_logic_extension.h"

namespace engine {
class Image;
class RectTransform;
class TypeRegistry;
}  // namespace engine
namespace GameLogic::Controllers {
class CompleteRoundHandler;
}

namespace UILogic::ResultScreen {

class ResultsListContainer;

class ResultsList : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;

 private:
  // The row at `index`, or nullptr past the rows or for an empty entry.
  ResultsListContainer* Row(size_t index) const;

  engine::Handle<engine::Image> _background;
  GameCore::Variables::BoolReference _isPlayerLost;
  engine::Handle<GameLogic::Controllers::CompleteRoundHandler> _completeRoundHandler;
  GameLogic::Data::SessionPlayersReference _sessionPlayers;
  GameCore::Variables::IntReference _currentRound;
  std::vector<engine::Handle<ResultsListContainer>> _containers;
  engine::Handle<engine::RectTransform> m_lostAnimation;
};

}  // namespace UILogic::ResultScreen
