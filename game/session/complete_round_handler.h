// Records the racers that cross the finish, in order, and decides the round. In round r of a
// session of N racers, N - r racers race; once all but one have completed, the one left over
// is eliminated: an opponent is taken off the racer list and killed, the human player gets
// the player-lost path (revive offer). When the human player completes, the remaining
// opponents are completed at once, from the last listed to the first, until the round is
// decided, and the round-completed list runs. Registration is re-entrant: registering one
// racer may register others before it returns.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/analytics_ads/analytics_proxy_service.h"
#include "game/core/commands/action_command.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/command_list_reference.h"
#include "game/core/variables/int_reference.h"
#include "game/players/jumping/player_identity.h"
#include "game/session/complete_round_handler_reference.h"
#include "game/session/session_players_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {

class CompleteRoundHandler : public GameCore::Controllers::AController {
 public:
  using Players = std::vector<engine::Handle<Components::PlayerIdentity>>;

  static void Register(engine::TypeRegistry& types);

  // Writes itself into _selfReference and subscribes ResetState to the next-state and the
  // restart lists, until this handler is destroyed.
  void Init() override;
  // A fresh completed list and the player-lost flag cleared: a new round, or a revive.
  void ResetState();
  // A racer crossed the finish (or is completed or eliminated by the round's decision).
  void RegisterPlayerCompletedLevel(Components::PlayerIdentity& player);
  // Completes the remaining racers until the round is decided.
  void RegisterPlayerWin();

  // The racers that completed the current round, in completion order.
  const Players& CompletedPlayers() const { return _completedPlayers; }

  void OnDestroyed() override;

 private:
  // The registration itself. False when a search for a racer not yet completed came back
  // empty (a racer list out of step with the round): the registrations under way then stop
  // where they are instead of waiting for a decision that cannot come.
  bool Register(Components::PlayerIdentity& player);
  bool CompleteRemainingPlayers();
  // Writes the loser into the session table, then either the player-lost path or the
  // opponent's removal.
  void Eliminate(Components::PlayerIdentity& player);
  // Every racer of the round but one has completed.
  bool _isLast() const;
  bool IsCompleted(const Components::PlayerIdentity& player) const;
  bool IsActualPlayer(const Components::PlayerIdentity& player) const;
  // The last listed racer that has not completed, or nullptr after a log line.
  Components::PlayerIdentity* FindNotCompletedPlayer();

  engine::Handle<Services::Analytics::AnalyticsProxyService> _analyticsProxy;
  engine::Handle<Data::CompleteRoundHandlerReference> _selfReference;
  GameCore::Variables::IntReference _currentRound;
  GameCore::Variables::IntReference _actualPlayerID;
  GameCore::Variables::BoolReference _isPlayerLost;
  engine::Handle<GameCore::RuntimeLists::RuntimeList> _players;
  GameCore::Variables::IntReference _maxPlayers;
  Data::SessionPlayersReference _sessionPlayers;
  GameCore::Variables::CommandListReference _nextState;
  GameCore::Variables::CommandListReference _onRestart;
  GameCore::Variables::CommandListReference _roundCompleted;
  GameCore::Variables::CommandListReference _playerLost;
  Players _completedPlayers;

  // Held by address in the two shared lists, which outlive the scene: it leaves them when
  // this handler is destroyed.
  GameCore::Commands::ActionCommand _resetState{[this] { ResetState(); }};
  bool _subscribed = false;
};

}  // namespace GameLogic::Controllers
