// Knocks racers out: a racer hit by a dangerous obstacle is disabled at once and, after its
// release time in game time (a paused game holds it), put back on its spawn point by the
// spawner. One worker per racer id; a second knock-out of the same racer replaces its worker,
// so the release time counts from the latest hit.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/analytics_ads/analytics_proxy_service.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/variables/int_reference.h"
#include "game/players/jumping/player_identity.h"
#include "game/session/player_killer_reference.h"
#include "game/session/player_spawner.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {

class PlayersKiller : public GameCore::Controllers::AController {
 public:
  static void Register(engine::TypeRegistry& types);

  // Writes itself into _reference and makes one empty worker slot per racer.
  void Init() override;
  // Racer ids must lie below the number of racers (std::out_of_range otherwise).
  void KillPlayer(Components::PlayerIdentity& identity, float releaseTime);
  // Stops every stored worker; the slots keep their routines. Called at every change of state.
  void StopWorkers();

 private:
  engine::Routine KillWorker(engine::Handle<Components::PlayerIdentity> identity, float releaseTime);

  engine::Handle<Services::Analytics::AnalyticsProxyService> _analyticsProxy;
  engine::Handle<Data::PlayerKillerReference> _reference;
  GameCore::Variables::IntReference _maxPlayers;
  engine::Handle<PlayerSpawner> _spawner;
  std::vector<engine::Routine> _workers;
};

}  // namespace GameLogic::Controllers
