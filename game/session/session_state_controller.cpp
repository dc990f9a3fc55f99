/*
 * Drives a session as a list of routines built once at Init and entered one at a time by index.
 * StartSession enters index 0, and each run of the shared next-state list calls NextState, which
 * goes through DoState to the following index. The last routine saves progress, ends the session
 * and loads the scene; EndGame starts a copy of it from outside the list. Init must come first,
 * since it fills the states, the services and the racer table the rest relies on. Ad and focus
 * events pause and resume independently of the current state.
 */
#include "game/session/racer_count.h"
#include "game/session/session_state_controller.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/services/services_container.h"
#include "game/players/jumping/player_identity.h"
#include "game/players/views/required_field.h"
#include "game/pooling/object_pool.h"
#include "game/services/player_data_service.h"
#include "sdk/ads/ad_callbacks.h"

namespace GameLogic::Controllers {

using Components::RequiredField;
using GameCore::Services::ServicesContainer;
using Services::Analytics::AnalyticsProxyService;

void SessionStateController::Register(engine::TypeRegistry& types) {
  types.Add<SessionStateController>("SessionStateController", "GameLogic.Controllers")
      .Base<GameCore::Controllers::AController>()
      .Field("_analyticsProxy", &SessionStateController::_analyticsProxy,
             "analytics; taken from the services container at Init when empty")
      .Field("_maxPlayers", &SessionStateController::_maxPlayers, "racers per session, N", kMinRacers, kMaxRacers,
             RacerCount)
      .Field("_currentRound", &SessionStateController::_currentRound, "the current round, counted from 0")
      .Field("_currentLevel", &SessionStateController::_currentLevel, "the player's level; a won session raises it")
      .Field("_isPlayerLost", &SessionStateController::_isPlayerLost,
             "the player-lost flag: a session that ends with it set raises no level")
      .Field("_roundStartTime", &SessionStateController::_roundStartTime,
             "game time at which the current round started, in seconds")
      .Field("_scenesService", &SessionStateController::_scenesService,
             "knows the game scene loaded at the end of a session; without it the active scene is loaded again")
      .Field("_sessionPlayers", &SessionStateController::_sessionPlayers, "the session player table, reset at Init")
      .Field("_spawner", &SessionStateController::_spawner, "creates and places the racers")
      .Field("_playersKiller", &SessionStateController::_playersKiller,
             "knock-outs; its workers are stopped at every change of state")
      .Field("_players", &SessionStateController::_players, "the racers of the session")
      .Field("_soundController", &SessionStateController::_soundController, "the session's music")
      .Field("_doNextState", &SessionStateController::_doNextState, "the next-state list; every run enters the next state")
      .Field("_onRestart", &SessionStateController::_onRestart, "the restart list, run when a round is raced again")
      .Method("NextState", &SessionStateController::NextState)
      .Method("RestartRound", &SessionStateController::RestartRound)
      .Method("EndGame", &SessionStateController::EndGame)
      .Method("SetMovement", &SessionStateController::SetMovement);
}

void SessionStateController::Init() {
  AController::Init();
  const int maxPlayers = _maxPlayers.Value();
  // With fewer than two racers the loop below would build no round and the table would be reset to
  // a useless size, so this is checked before the table and the lists are touched.
  if (maxPlayers < 2)
    throw std::invalid_argument(engine::ComponentFault(
        *this, "_maxPlayers is " + std::to_string(maxPlayers) + "; a session needs at least 2 racers"));
  _audio = ServicesContainer::Service<Services::AudioService>(World());
  Pelk::Pooling::ObjectPool::Init(World());
  // A proxy set by the designer wins; the container is asked only when the field is empty. A
  // service missing there as well is not reported here but by Analytics() at its first use.
  if (_analyticsProxy.IsMissing()) _analyticsProxy = ServicesContainer::Service<AnalyticsProxyService>(World());
  _chunkSpawner = Controller<ChunkSpawner>();
  Players().SetObjects({});
  const std::shared_ptr<Data::SessionPlayersData>& table = _sessionPlayers.Value();
  if (!table)
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "_sessionPlayers holds no table"));
  table->ResetData(maxPlayers);
  // The list keeps the address of _nextState, so this object must take it out again before it
  // dies; _subscribed tells OnDestroyed that there is something to take out.
  _doNextState.Insert(&_nextState);
  _subscribed = true;

  // These calls only create the routines; their bodies wait until DoState starts them. For N = 4
  // the list is prepare (0), start (1), round with 3 left (2), round with 2 left (3), end (4). For
  // N = 2 the loop adds nothing and the end follows the start directly.
  _states.clear();
  _states.push_back(PrepareState());
  _states.push_back(StartGameSession());
  for (int remaining = maxPlayers - 1; remaining >= 2; --remaining) _states.push_back(StartNextRound(remaining));
  _states.push_back(EndGameSession());
  LinkAdService();
}

void SessionStateController::StartSession() {
  // The index goes back to 0 before DoState runs, because DoState uses it to pick the routine to
  // stop.
  _currentState = 0;
  _currentRound.SetValue(0);
  AController::StartSession();
  DoState(0);
}

void SessionStateController::EndSession() {
  // Emptied in place: the run under way reads the list again after every entry and stops.
  if (const std::shared_ptr<GameCore::Commands::CommandList>& list = _doNextState.Value()) list->SetCommands({});
  // OnDestroyed unlinks too; whichever comes second finds _ads null and does nothing.
  UnLinkAdService();
  AController::EndSession();
}

void SessionStateController::DoState(int stateID) {
  // The range is tested before anything is stopped, so a bad index leaves the running state alone.
  // With five states, NextState from index 4 asks for 5 and ends here; before Init the list is
  // empty and every index is refused.
  if (stateID < 0 || stateID >= static_cast<int>(_states.size())) return;
  RequiredField(_playersKiller, *this, "_playersKiller").StopWorkers();
  // _currentState still names the state being left here. It must change before StartRoutine, since
  // the new state's first step runs inside that call and a NextState raised there has to count
  // from the new index.
  StopRoutine(_states[static_cast<size_t>(_currentState)]);
  _currentState = stateID;
  StartRoutine(_states[static_cast<size_t>(stateID)]);
}

void SessionStateController::NextState() { DoState(_currentState + 1); }

// Does not go through DoState: the method itself leaves the state index, the current round and the
// round start time as they were.
void SessionStateController::RestartRound() {
  Spawner().ResetPlayers(Players().Objects());
  _onRestart.Execute();
  Analytics().OnPlayerReviewSuccess();
}

// Builds a fresh routine instead of starting the stored last entry, so it can be called from any
// state.
void SessionStateController::EndGame() { StartRoutine(EndGameSession()); }

void SessionStateController::SetMovement(bool canMove) {
  // The flag is never cleared, so the labels are spawned at most once per controller. A first call
  // made in a later round spawns none, and the value of canMove makes no difference.
  if (!_statFollowersSpawned && _currentRound.Value() == 0) {
    Spawner().SpawnStatFollowers();
    _statFollowersSpawned = true;
  }
  for (const engine::Handle<GameCore::BaseObjects::BaseObject>& entry : Players().Objects()) {
    GameCore::BaseObjects::BaseObject* racer = entry.Lock();
    // The list can still hold handles to destroyed racers; those are skipped, as are objects
    // without a PlayerIdentity.
    if (!racer) continue;
    if (auto* identity = racer->Component<Components::PlayerIdentity>()) identity->CanMove().SetValue(canMove);
  }
}

void SessionStateController::PauseGame() {
  Audio().RemoveSound();
  World().Time().SetTimeScale(0.0f);
}

// Sets the scale to 1 rather than to a remembered value, so pauses are not counted: one call
// resumes after any number of PauseGame calls.
void SessionStateController::ContinueGame() {
  World().Time().SetTimeScale(1.0f);
  Audio().UpdateMixer();
}

// Call only while unlinked, as a second call would overwrite the ids needed to unsubscribe. The
// position of each id in the array must match the event it is passed to in UnLinkAdService. The
// callbacks capture this object, so they must be gone before it is.
void SessionStateController::LinkAdService() {
  sdk::AdCallbacks& ads = OutsideServices::Of(World()).Ads();
  _adSubscriptions = {ads.RewardedVideoAdOpenedEvent.Subscribe([this] { PauseGame(); }),
                      ads.RewardedVideoAdClosedEvent.Subscribe([this] { ContinueGame(); }),
                      ads.InterstitialAdOpenedEvent.Subscribe([this] { PauseGame(); }),
                      ads.InterstitialAdClosedEvent.Subscribe([this] { ContinueGame(); })};
  _ads = &ads;
}

void SessionStateController::UnLinkAdService() {
  if (!_ads) return;
  _ads->RewardedVideoAdOpenedEvent.Unsubscribe(_adSubscriptions[0]);
  _ads->RewardedVideoAdClosedEvent.Unsubscribe(_adSubscriptions[1]);
  _ads->InterstitialAdOpenedEvent.Unsubscribe(_adSubscriptions[2]);
  _ads->InterstitialAdClosedEvent.Unsubscribe(_adSubscriptions[3]);
  _ads = nullptr;
}

void SessionStateController::OnApplicationFocused(bool focused) {
  if (focused) {
    ContinueGame();
  } else {
    PauseGame();
  }
}

void SessionStateController::OnDestroyed() {
  UnLinkAdService();
  // The flag covers the next-state list only, so the ads are unlinked before this test. It is
  // false when Init never ran or threw before subscribing.
  if (!_subscribed) return;
  _subscribed = false;
  _doNextState.Remove(&_nextState);
}

engine::Routine SessionStateController::PrepareState() {
  SpawnLevel();
  Spawner().SpawnActualPlayer();
  RequiredField(_soundController, *this, "_soundController").PlayStart();
  // The co_await is what makes this function a routine; it stands last so that all the work above
  // is done in the first step.
  co_await engine::WaitFrame();
}

engine::Routine SessionStateController::StartGameSession() {
  _currentRound.SetValue(0);
  StartRound();
  Spawner().SpawnPlayers(_maxPlayers.Value());
  Analytics().OnStartLevel();
  co_await engine::WaitFrame();
}

engine::Routine SessionStateController::StartNextRound(int remainingPlayers) {
  // For N = 5 the remaining counts 4, 3 and 2 give rounds 1, 2 and 3. N is read again here, so the
  // numbers fit the state list only while N stays as it was at Init.
  _currentRound.SetValue(_maxPlayers.Value() - remainingPlayers);
  StartRound();
  SpawnLevel();
  Spawner().ResetPlayers(Players().Objects());
  co_await engine::WaitFrame();
}

engine::Routine SessionStateController::EndGameSession() {
  // The win is reported before the level goes up, so code reading the level during the report sees
  // the one just won: 7 is reported, then 8 is stored and saved.
  if (!_isPlayerLost.Value()) {
    Analytics().OnCompleteLevel();
    _currentLevel.SetValue(_currentLevel.Value() + 1);
  }
  // Stored now: a session's progress must not wait for an orderly quit that may never come.
  SavePlayerData();
  // Looked up after the save, so a missing core throws with the progress already stored, though
  // the scene is then not loaded.
  auto* core = GameCore::Controllers::ControllersCore::Instance(World());
  if (!core)
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "no controllers core to end the session"));
  core->EndSession();
  LoadGameScene();
  co_await engine::WaitFrame();
}

void SessionStateController::SpawnLevel() {
  if (ChunkSpawner* spawner = _chunkSpawner.Lock()) spawner->Spawn();
}

void SessionStateController::StartRound() {
  // Game time stands still while the game is paused, so a pause does not count towards the round's
  // length.
  _roundStartTime.SetValue(static_cast<float>(World().Time().GameTime()));
}

void SessionStateController::SavePlayerData() {
  if (auto* playerData = ServicesContainer::Service<Services::PlayerDataService>(World())) playerData->Save();
}

void SessionStateController::LoadGameScene() {
  if (Services::ScenesService* scenes = _scenesService.Lock()) {
    scenes->LoadGame();
  } else {
    World().Scenes().LoadScene(World().Scenes().ActiveSceneIndex());
  }
}

PlayerSpawner& SessionStateController::Spawner() const { return RequiredField(_spawner, *this, "_spawner"); }

GameCore::RuntimeLists::RuntimeList& SessionStateController::Players() const {
  return RequiredField(_players, *this, "_players");
}

AnalyticsProxyService& SessionStateController::Analytics() const {
  // The handle is locked at every use, so a service destroyed in the meantime gives a clear error
  // instead of a dangling reference.
  if (AnalyticsProxyService* analytics = _analyticsProxy.Lock()) return *analytics;
  throw engine::MissingReferenceError(
      engine::ComponentFault(*this, "no AnalyticsProxyService, neither set nor in the services container"));
}

Services::AudioService& SessionStateController::Audio() const {
  if (Services::AudioService* audio = _audio.Lock()) return *audio;
  throw engine::MissingReferenceError(engine::ComponentFault(*this, "the services container has no AudioService"));
}

}  // namespace GameLogic::Controllers
