// Runs one session of the game scene: the racers are spawned, they race one round per
// remaining racer count until two are left or the human player is out, and the game scene is
// loaded again. The whole sequence of states is built at Init as stored routines — prepare,
// start of session, one round per remaining count from N-1 down to 2, end of session — and
// each run of the shared next-state list enters the next one. Every state does its work in
// the first step of its routine, so a state takes effect inside the run that raised it.
// While an advertisement is open or the application is out of focus the game is paused:
// time scale 0 and a muted mixer.
#pragma once

#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/analytics_ads/analytics_proxy_service.h"
#include "game/audio/audio_service.h"
#include "game/audio/background_sound_controller.h"
#include "game/core/commands/action_command.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/command_list_reference.h"
#include "game/core/variables/float_reference.h"
#include "game/core/variables/int_reference.h"
#include "game/services/scenes_service.h"
#include "game/session/player_spawner.h"
#include "game/session/players_killer.h"
#include "game/session/session_players_reference.h"
#include "game/track/chunks/chunk_spawner.h"
#include "sdk/common/sdk_event.h"

namespace engine {
class TypeRegistry;
}
namespace sdk {
struct AdCallbacks;
}

namespace GameLogic::Controllers {

class SessionStateController : public GameCore::Controllers::AController {
 public:
  static void Register(engine::TypeRegistry& types);

  // Fetches the audio and analytics services and the chunk spawner, starts the pool, empties
  // the racer list, resets the session player table to N racers, subscribes NextState to the
  // next-state list, builds the state list and links the ad callbacks. Throws
  // std::invalid_argument, before changing anything, when N is below 2.
  void Init() override;
  // Enters the preparation state with the current round at 0.
  void StartSession() override;
  // Empties the next-state list, so the rest of the run that ends the session does nothing,
  // and unlinks the ad callbacks.
  void EndSession() override;

  // Enters state `stateID`: stops the knock-out workers and the state being left, then runs
  // the new state's first step at once. An index outside the state list does nothing.
  void DoState(int stateID);
  void NextState();
  // After a rewarded video: every racer back on its start, the restart list runs, and the
  // revive is reported. The round is raced again on the same track.
  void RestartRound();
  // Ends the session from the result screen when the player has lost, with a routine of its
  // own; the current state stays as it is.
  void EndGame();
  // Lets every listed racer move, or stops them; in round 0 the first call also spawns the
  // racers' floating labels.
  void SetMovement(bool canMove);
  // Mutes the mixer and stops game time.
  void PauseGame();
  // Restarts game time and restores the mixer from the music and sound switches.
  void ContinueGame();
  // Pauses while a rewarded video or an interstitial is open.
  void LinkAdService();
  void UnLinkAdService();

  void OnApplicationFocused(bool focused) override;
  // Leaves the next-state list and the ad callbacks: both outlive the game scene.
  void OnDestroyed() override;

 private:
  engine::Routine PrepareState();
  engine::Routine StartGameSession();
  engine::Routine StartNextRound(int remainingPlayers);
  engine::Routine EndGameSession();
  // Builds the track when the scene has a chunk spawner.
  void SpawnLevel();
  void StartRound();
  void SavePlayerData();
  void LoadGameScene();

  PlayerSpawner& Spawner() const;
  GameCore::RuntimeLists::RuntimeList& Players() const;
  Services::Analytics::AnalyticsProxyService& Analytics() const;
  Services::AudioService& Audio() const;

  engine::Handle<Services::Analytics::AnalyticsProxyService> _analyticsProxy;
  GameCore::Variables::IntReference _maxPlayers;
  GameCore::Variables::IntReference _currentRound;
  GameCore::Variables::IntReference _currentLevel;
  GameCore::Variables::BoolReference _isPlayerLost;
  GameCore::Variables::FloatReference _roundStartTime;
  engine::Handle<Services::ScenesService> _scenesService;
  Data::SessionPlayersReference _sessionPlayers;
  engine::Handle<PlayerSpawner> _spawner;
  engine::Handle<PlayersKiller> _playersKiller;
  engine::Handle<GameCore::RuntimeLists::RuntimeList> _players;
  engine::Handle<BackgroundSoundController> _soundController;
  GameCore::Variables::CommandListReference _doNextState;
  GameCore::Variables::CommandListReference _onRestart;
  std::vector<engine::Routine> _states;
  int _currentState = 0;
  engine::Handle<ChunkSpawner> _chunkSpawner;
  bool _statFollowersSpawned = false;
  engine::Handle<Services::AudioService> _audio;

  // Held by address in the next-state list, which outlives the scene.
  GameCore::Commands::ActionCommand _nextState{[this] { NextState(); }};
  bool _subscribed = false;
  // The ad callbacks subscribed to (rewarded video opened and closed, interstitial opened and
  // closed); null while unlinked.
  sdk::AdCallbacks* _ads = nullptr;
  std::array<sdk::SubscriptionId, 4> _adSubscriptions{};
};

}  // namespace GameLogic::Controllers
