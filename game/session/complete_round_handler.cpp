/*
 * Turns finish crossings into a round result. Register does the work: it appends a racer to
 * _completedPlayers and, once _isLast holds, calls itself on the racer left over, which ends in
 * Eliminate. A finish by the human player sends opponents down the same path through
 * CompleteRemainingPlayers. The decision compares the list's size with a target taken from the
 * shared round number, so ResetState has to empty the list before another round or a revive is
 * raced.
 */
#include "game/session/complete_round_handler.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/services/services_container.h"
#include "game/players/views/required_field.h"
#include "game/session/racer_count.h"

namespace GameLogic::Controllers {

using Components::PlayerIdentity;
using Components::RequiredField;
using Services::Analytics::AnalyticsProxyService;

void CompleteRoundHandler::Register(engine::TypeRegistry& types) {
  types.Add<CompleteRoundHandler>("CompleteRoundHandler", "GameLogic.Controllers")
      .Base<GameCore::Controllers::AController>()
      .Field("_analyticsProxy", &CompleteRoundHandler::_analyticsProxy,
             "analytics; taken from the services container at Init when empty")
      .Field("_selfReference", &CompleteRoundHandler::_selfReference,
             "the asset through which the finish zone's commands reach this handler")
      .Field("_currentRound", &CompleteRoundHandler::_currentRound, "current round, counted from 0")
      .Field("_actualPlayerID", &CompleteRoundHandler::_actualPlayerID, "id of the human player's racer")
      .Field("_isPlayerLost", &CompleteRoundHandler::_isPlayerLost, "the player-lost flag, set when the player is eliminated")
      .Field("_players", &CompleteRoundHandler::_players, "the racers of the session")
      .Field("_maxPlayers", &CompleteRoundHandler::_maxPlayers, "racers per session", kMinRacers, kMaxRacers, RacerCount)
      .Field("_sessionPlayers", &CompleteRoundHandler::_sessionPlayers,
             "the session player table; each round's loser is written into it")
      .Field("_nextState", &CompleteRoundHandler::_nextState, "the next-state list; every run resets the round")
      .Field("_onRestart", &CompleteRoundHandler::_onRestart, "the restart list; every run (a revive) resets the round")
      .Field("_roundCompleted", &CompleteRoundHandler::_roundCompleted, "run when the player has completed the round")
      .Field("_playerLost", &CompleteRoundHandler::_playerLost, "run when the player is eliminated");
}

void CompleteRoundHandler::Init() {
  AController::Init();
  if (_analyticsProxy.IsMissing())
    _analyticsProxy = GameCore::Services::ServicesContainer::Service<AnalyticsProxyService>(World());
  RequiredField(_selfReference, *this, "_selfReference").CompleteRoundHandler = *this;
  _nextState.Insert(&_resetState);
  _onRestart.Insert(&_resetState);
  _subscribed = true;
}

void CompleteRoundHandler::OnDestroyed() {
  // Without a finished Init there is nothing to unsubscribe, and clearing the flag makes a second
  // call do nothing.
  if (!_subscribed) return;
  _subscribed = false;
  _nextState.Remove(&_resetState);
  _onRestart.Remove(&_resetState);
}

void CompleteRoundHandler::ResetState() {
  // Built aside and moved in at the end, so a failed reservation leaves the old list whole. The
  // clamp to 0 matters because a negative count cast to size_t would become an enormous
  // reservation.
  Players fresh;
  // Room for every racer, so completions during the race do not allocate.
  fresh.reserve(static_cast<size_t>(std::max(0, _maxPlayers.Value())));
  _completedPlayers = std::move(fresh);
  _isPlayerLost.SetValue(false);
}

void CompleteRoundHandler::RegisterPlayerCompletedLevel(PlayerIdentity& player) { Register(player); }

void CompleteRoundHandler::RegisterPlayerWin() { CompleteRemainingPlayers(); }

bool CompleteRoundHandler::Register(PlayerIdentity& player) {
  player.CanMove().SetValue(false);
  // A repeated crossing stops the racer again but adds no second entry, which would otherwise
  // count towards the decision.
  if (IsCompleted(player)) return true;
  // Tested before the racer is added: if enough others have already completed, this unlisted racer
  // is the one left over and must not enter the completed list.
  if (_isLast()) {
    Eliminate(player);
    return true;
  }
  _completedPlayers.emplace_back(player);
  // Tested again because the entry just added may be the one that decides the round.
  if (_isLast()) {
    PlayerIdentity* leftOver = FindNotCompletedPlayer();
    if (!leftOver || !Register(*leftOver)) return false;
  }
  // By the time _roundCompleted runs, the loser has been written to the table and removed, whether
  // this finish decided the round or the loop below had to.
  if (IsActualPlayer(player)) {
    if (!CompleteRemainingPlayers()) return false;
    _roundCompleted.Execute();
  }
  return true;
}

bool CompleteRoundHandler::CompleteRemainingPlayers() {
  // Register changes the count, so the condition is fresh on each pass. With 4 racers in round 1
  // the target is 2: after the human player finishes first the count is 1, one pass adds an
  // opponent, and that same call eliminates the third racer.
  while (!_isLast()) {
    PlayerIdentity* next = FindNotCompletedPlayer();
    if (!next || !Register(*next)) return false;
  }
  return true;
}

void CompleteRoundHandler::Eliminate(PlayerIdentity& player) {
  const std::shared_ptr<Data::SessionPlayersData>& table = _sessionPlayers.Value();
  if (!table)
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "_sessionPlayers holds no table"));
  const int round = _currentRound.Value();
  const int id = player.PlayerID().Value();
  // Negative values are ruled out before the casts, and the checks precede every write here, so a
  // mismatch throws with the table and racer list unchanged.
  if (round < 0 || static_cast<size_t>(round) >= table->LostPlayers().size() || id < 0 ||
      static_cast<size_t>(id) >= table->SessionPlayers().size())
    throw std::out_of_range(engine::ComponentFault(*this, std::string("round ") + std::to_string(round) +
                            " or racer id " + std::to_string(id) + " lies outside the session table of " +
                            std::to_string(table->SessionPlayers().size()) + " racers"));
  // Losers are indexed by round and racers by id: racer 3 losing round 1 copies SessionPlayers
  // entry 3 into LostPlayers entry 1.
  table->LostPlayers()[static_cast<size_t>(round)] = table->SessionPlayers()[static_cast<size_t>(id)];

  if (IsActualPlayer(player)) {
    // The racer stays listed and in the scene: a revive races the round again.
    _isPlayerLost.SetValue(true);
    player.CanMove().SetValue(false);
    // Runs after the flag is set, so a command in this list already sees the player as lost.
    _playerLost.Execute();
    RequiredField(_analyticsProxy, *this, "_analyticsProxy")
        .OnPlayerDeath(player, Services::Analytics::DeathType::playerLost);
    return;
  }
  GameCore::BaseObjects::BaseObject& racer = player.Container().Get();
  // Leaves the list before being killed, so later searches through the list do not meet this
  // racer.
  RequiredField(_players, *this, "_players").Remove(racer);
  racer.Kill();
}

bool CompleteRoundHandler::_isLast() const {
  // With 4 racers, round 0 needs 3 completions, round 1 needs 2 and round 2 needs 1.
  return static_cast<int>(_completedPlayers.size()) >= _maxPlayers.Value() - 1 - _currentRound.Value();
}

bool CompleteRoundHandler::IsCompleted(const PlayerIdentity& player) const {
  return std::find(_completedPlayers.begin(), _completedPlayers.end(), &player) != _completedPlayers.end();
}

bool CompleteRoundHandler::IsActualPlayer(const PlayerIdentity& player) const {
  return player.PlayerID().Value() == _actualPlayerID.Value();
}

PlayerIdentity* CompleteRoundHandler::FindNotCompletedPlayer() {
  const auto& racers = RequiredField(_players, *this, "_players").Objects();
  // The test uses i before the decrement, so the body sees size - 1 down to 0 and an empty list is
  // skipped without unsigned wraparound.
  for (size_t i = racers.size(); i-- > 0;) {
    GameCore::BaseObjects::BaseObject* racer = racers[i].Lock();
    PlayerIdentity* identity = racer ? racer->Component<PlayerIdentity>() : nullptr;
    if (identity && !IsCompleted(*identity)) return identity;
  }
  World().Log().Info("Can't find not completed player. Completed: " + std::to_string(_completedPlayers.size()) +
                         " total: " + std::to_string(racers.size()),
                     Object().Name());
  return nullptr;
}

}  // namespace GameLogic::Controllers
