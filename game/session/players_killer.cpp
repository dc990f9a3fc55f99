/*
 * Turns a hit into a timed knock-out: KillPlayer reports the death, disables the racer and starts
 * KillWorker, which waits and then hands the racer to the spawner's Respawn. Init must run before
 * the first knock-out, as it both makes this controller reachable through the reference asset and
 * sizes _workers, which is indexed by racer id.
 */
#include "game/session/players_killer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/tweens/tweens.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/services/services_container.h"
#include "game/players/views/required_field.h"
#include "game/session/racer_count.h"

namespace GameLogic::Controllers {

using Components::PlayerIdentity;
using Components::RequiredField;
using Services::Analytics::AnalyticsProxyService;

void PlayersKiller::Register(engine::TypeRegistry& types) {
  types.Add<PlayersKiller>("PlayersKiller", "GameLogic.Controllers")
      .Base<GameCore::Controllers::AController>()
      .Field("_analyticsProxy", &PlayersKiller::_analyticsProxy,
             "analytics; taken from the services container at Init when empty")
      .Field("_reference", &PlayersKiller::_reference, "the asset through which killing commands reach this controller")
      .Field("_maxPlayers", &PlayersKiller::_maxPlayers, "racers per session: one worker slot each", kMinRacers,
             kMaxRacers, RacerCount)
      .Field("_spawner", &PlayersKiller::_spawner, "puts knocked-out racers back on their spawn points");
}

void PlayersKiller::Init() {
  AController::Init();
  if (_analyticsProxy.IsMissing())
    _analyticsProxy = GameCore::Services::ServicesContainer::Service<AnalyticsProxyService>(World());
  RequiredField(_reference, *this, "_reference").PlayersKiller = *this;
  // A negative count would turn into a huge size when cast; raised to 0 it gives no slots, and
  // KillPlayer then refuses every id.
  _workers = std::vector<engine::Routine>(static_cast<size_t>(std::max(0, _maxPlayers.Value())));
}

void PlayersKiller::KillPlayer(PlayerIdentity& identity, float releaseTime) {
  const int id = identity.PlayerID().Value();
  if (id < 0 || static_cast<size_t>(id) >= _workers.size())
    throw std::out_of_range(engine::ComponentFault(*this, std::string("racer id ") + std::to_string(id) +
                            " has no worker slot (" + std::to_string(_workers.size()) + " racers)"));
  // Reported for each accepted call, also when the racer is still waiting out an earlier
  // knock-out.
  RequiredField(_analyticsProxy, *this, "_analyticsProxy")
      .OnPlayerDeath(identity, Services::Analytics::DeathType::obstacle);
  GameCore::BaseObjects::BaseObject& racer = identity.Container().Get();
  World().Tweens().Kill(racer.Object());
  racer.DisableObject();
  engine::Routine& worker = _workers[static_cast<size_t>(id)];
  // Without this the earlier worker would release the racer too soon: hits at 0 and 2 seconds with
  // a release time of 3 bring it back at 5, not at 3.
  StopRoutine(worker);
  worker = StartRoutine(KillWorker(identity, releaseTime));
}

void PlayersKiller::StopWorkers() {
  // A stopped worker never reaches Respawn, so a racer waiting at that moment stays disabled until
  // other code enables it.
  for (const engine::Routine& worker : _workers) StopRoutine(worker);
}

engine::Routine PlayersKiller::KillWorker(engine::Handle<PlayerIdentity> identity, float releaseTime) {
  PlayerIdentity& racer = identity.Get();
  racer.CanMove().SetValue(false);
  World().Tweens().Kill(racer.Container().Get().Object());
  // Only the handle is used after the wait, not the reference taken above, since the racer may be
  // gone by then; Respawn checks for that.
  co_await engine::WaitSeconds(releaseTime);
  RequiredField(_spawner, *this, "_spawner").Respawn(identity);
}

}  // namespace GameLogic::Controllers
