// Creates the session's racers and puts them in place: the human player's racer while the
// session prepares, each computer opponent after its own random delay (its simulated load
// time), their rows in the session player table, their places on the spawn points at spawn,
// at every later round, after a revive and after a knock-out, and one floating label per
// racer when the first round begins. Every racer it creates joins the racer list, in the
// order of creation.
#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/float_reference.h"
#include "game/core/variables/int_reference.h"
#include "game/core/variables/string_reference.h"
#include "game/players/jumping/player_identity.h"
#include "game/services/player_location_service.h"
#include "game/session/names_list.h"
#include "game/session/session_players_reference.h"
#include "game/session/spawn_point_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Controllers {

class PlayerSpawner : public GameCore::Controllers::AController {
 public:
  static void Register(engine::TypeRegistry& types);

  // Starts the session with an empty racer list.
  void Init() override;

  // Creates the human player's racer at the template's own position and places it on its
  // spawn point one frame later.
  void SpawnActualPlayer();
  // Starts one opponent routine per id from 0 to amount - 1, the human player's id skipped,
  // each with a delay drawn from [_minSimulatedLoadTime, _maxSimulatedLoadTime].
  void SpawnPlayers(int amount);
  // Waits `simulatedLoadTime` seconds of game time, then creates opponent `id` and places it.
  engine::Routine SpawnAIPlayer(int id, float simulatedLoadTime);
  // Moves the racer to its spawn point and makes that its jump start point; a racer whose id
  // has no spawn point stays where it is.
  void SetPosition(Components::PlayerIdentity& identity);
  // Places the racer, sets whether it may move and re-arms its components.
  void SetPosition(Components::PlayerIdentity& identity, bool canMove, bool resetScale);
  // Puts a knocked-out racer back on its spawn point at full scale, able to move unless the
  // player has lost. Nothing happens for a racer gone, inactive or disabled.
  void Respawn(const engine::Handle<Components::PlayerIdentity>& identity);
  // Puts every given racer back on its spawn point, unable to move, from the last to the
  // first; works on its own copy, since re-enabling a racer may re-list it. A racer without
  // PlayerIdentity ends the reset there. Every id must have a spawn point.
  void ResetPlayers(std::vector<engine::Handle<GameCore::BaseObjects::BaseObject>> players);
  // One floating label per listed racer, in list order, following the racer and showing its
  // country's flag.
  void SpawnStatFollowers();
  // Waits one frame, then places the human player's racer.
  engine::Routine SetActualPlayerPosition(engine::Handle<Components::PlayerIdentity> identity);

  const engine::Handle<GameCore::RuntimeLists::RuntimeList>& SpawnedPlayers() const { return _spawnedPlayers; }
  const GameCore::Variables::IntReference& ActualPlayerId() const { return _actualPlayerID; }

 private:
  // A new racer of `racerTemplate` with the given id, listed and in the session table. A
  // template without a base object and identity, or an id without a table slot, throws and
  // leaves no racer behind.
  Components::PlayerIdentity& Create(const engine::TemplateRef& racerTemplate, const char* field, int id,
                                     bool actualPlayer);
  // Lists the racer and writes its row into the session player table.
  void RegisterPlayer(Components::PlayerIdentity& identity, bool actualPlayer);
  // A short scale punch on the racer's model, when it has a View.
  void SpawnPunch(GameCore::BaseObjects::BaseObject& racer);
  Data::SessionPlayersData& Table() const;
  Data::SpawnPointData& Points() const;
  // The world position of racer `id`'s spawn point; a missing or destroyed one throws.
  engine::Vec3 SpawnPosition(int id) const;

  engine::Handle<Services::PlayerLocationService> _locationService;
  Data::SpawnPointReference _spawnPoints;
  GameCore::Variables::IntReference _actualPlayerID;
  GameCore::Variables::StringReference _actualPlayerName;
  engine::Handle<Data::NamesList> _namesList;
  GameCore::Variables::FloatReference _minSimulatedLoadTime;
  GameCore::Variables::FloatReference _maxSimulatedLoadTime;
  Data::SessionPlayersReference _sessionPlayers;
  engine::Handle<GameCore::RuntimeLists::RuntimeList> _spawnedPlayers;
  GameCore::Variables::BoolReference _isPlayerLost;
  engine::TemplateRef _ai;
  engine::TemplateRef _player;
  engine::TemplateRef _flyingStats;
};

}  // namespace GameLogic::Controllers
