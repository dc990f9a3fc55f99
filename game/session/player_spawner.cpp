/*
 * Builds racers from templates, registers them and moves them between rounds. SpawnActualPlayer
 * and SpawnAIPlayer both go through Create, which sets the id and calls RegisterPlayer before the
 * racer is placed; from then on that id indexes both the session table and the spawn points. Init
 * empties the racer list but leaves the session table alone, so the table must already have a slot
 * for an id when its racer is created. SetPosition accepts an id without a spawn point, while
 * ResetPlayers goes straight to SpawnPosition, which throws.
 */
#include "game/session/player_spawner.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/clip_animation.h"
#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/tweens/tweens.h"
#include "game/players/followers/z_followable.h"
#include "game/players/followers/z_follower.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/views/flying_stat_view.h"
#include "game/players/views/required_field.h"
#include "game/players/views/view.h"
#include "game/session/session_player_entry.h"

namespace GameLogic::Controllers {

using Components::PlayerIdentity;
using Components::RequiredField;
using GameCore::BaseObjects::BaseObject;

void PlayerSpawner::Register(engine::TypeRegistry& types) {
  types.Add<PlayerSpawner>("PlayerSpawner", "GameLogic.Controllers")
      .Base<GameCore::Controllers::AController>()
      .Field("_locationService", &PlayerSpawner::_locationService, "country codes: the player's own and the opponents'")
      .Field("_spawnPoints", &PlayerSpawner::_spawnPoints, "the shared spawn point registry")
      .Field("_actualPlayerID", &PlayerSpawner::_actualPlayerID, "id of the human player's racer")
      .Field("_actualPlayerName", &PlayerSpawner::_actualPlayerName, "the player's nickname")
      .Field("_namesList", &PlayerSpawner::_namesList, "names for the opponents")
      .Field("_minSimulatedLoadTime", &PlayerSpawner::_minSimulatedLoadTime,
             "shortest delay before an opponent arrives, in seconds of game time")
      .Field("_maxSimulatedLoadTime", &PlayerSpawner::_maxSimulatedLoadTime,
             "longest delay before an opponent arrives, in seconds of game time")
      .Field("_sessionPlayers", &PlayerSpawner::_sessionPlayers, "the session player table")
      .Field("_spawnedPlayers", &PlayerSpawner::_spawnedPlayers, "the racers of the session, in order of arrival")
      .Field("_isPlayerLost", &PlayerSpawner::_isPlayerLost, "the player-lost flag: respawned racers stay still while set")
      .Field("_ai", &PlayerSpawner::_ai, "template of an opponent: a BaseObject with a PlayerIdentity on its root")
      .Field("_player", &PlayerSpawner::_player,
             "template of the human player's racer: a BaseObject with a PlayerIdentity on its root")
      .Field("_flyingStats", &PlayerSpawner::_flyingStats,
             "template of a racer's label: a BaseObject with a ZFollower and a FlyingStatView");
}

void PlayerSpawner::Init() {
  AController::Init();
  // This has to run before the first racer is created, since it drops whatever the list holds.
  RequiredField(_spawnedPlayers, *this, "_spawnedPlayers").SetObjects({});
}

void PlayerSpawner::SpawnActualPlayer() {
  PlayerIdentity& identity = Create(_player, "_player", _actualPlayerID.Value(), true);
  StartRoutine(SetActualPlayerPosition(identity));
}

void PlayerSpawner::SpawnPlayers(int amount) {
  const int actualPlayer = _actualPlayerID.Value();
  // With an amount of 4 and the player's id 1, routines start for 0, 2 and 3. Each draws its own
  // delay, so arrivals, and with them the racer list, need not follow the ids.
  for (int id = 0; id < amount; ++id) {
    if (id == actualPlayer) continue;
    const float delay = World().Random().Range(_minSimulatedLoadTime.Value(), _maxSimulatedLoadTime.Value());
    StartRoutine(SpawnAIPlayer(id, delay));
  }
}

engine::Routine PlayerSpawner::SpawnAIPlayer(int id, float simulatedLoadTime) {
  // Nothing is created until the wait ends, so the name is chosen against the racers that have
  // registered by then, not by the time of the call.
  co_await engine::WaitSeconds(simulatedLoadTime);
  PlayerIdentity& identity = Create(_ai, "_ai", id, false);
  SetPosition(identity);
  SpawnPunch(identity.Container().Get());
}

engine::Routine PlayerSpawner::SetActualPlayerPosition(engine::Handle<PlayerIdentity> identity) {
  co_await engine::WaitFrame();
  // The racer may be destroyed during the wait; the handle then locks to null and nothing is
  // placed.
  if (PlayerIdentity* racer = identity.Lock()) SetPosition(*racer);
}

void PlayerSpawner::SetPosition(PlayerIdentity& identity) {
  const int id = identity.PlayerID().Value();
  // An id outside the registered points returns here, before SpawnPosition would throw for it. A
  // point that is registered but destroyed still throws below.
  if (id < 0 || static_cast<size_t>(id) >= Points().SpawnPoints().size()) return;
  const engine::Vec3 position = SpawnPosition(id);
  BaseObject& racer = identity.Container().Get();
  racer.Object().GetTransform().SetPosition(position);
  if (Components::Jumpable* jumpable = racer.Component<Components::Jumpable>()) jumpable->SetStartPoint(position);
}

// Position and CanMove are set before EnableObject, so components that wake with it find both in
// their final state. The racer is enabled even when its id has no spawn point and it was not
// moved.
void PlayerSpawner::SetPosition(PlayerIdentity& identity, bool canMove, bool resetScale) {
  BaseObject& racer = identity.Container().Get();
  if (resetScale) racer.Object().GetTransform().SetLocalScale(engine::Vec3(1.0f));
  SetPosition(identity);
  identity.CanMove().SetValue(canMove);
  racer.EnableObject();
}

void PlayerSpawner::Respawn(const engine::Handle<PlayerIdentity>& identity) {
  PlayerIdentity* racer = identity.Lock();
  if (!racer || !racer->IsActiveAndEnabled()) return;
  // Disabling first makes the EnableObject at the end of SetPosition a full off-and-on cycle,
  // whatever state the racer was in.
  racer->Container().Get().DisableObject();
  // The flag is read when the racer comes back, not when it was knocked out, so a loss during the
  // release time keeps it still.
  SetPosition(*racer, !_isPlayerLost.Value(), true);
}

void PlayerSpawner::ResetPlayers(std::vector<engine::Handle<BaseObject>> players) {
  // Counts down without the unsigned index wrapping inside the body: 3 racers give 2, 1, 0, and an
  // empty list gives no pass.
  for (size_t i = players.size(); i-- > 0;) {
    BaseObject* racer = players[i].Lock();
    PlayerIdentity* identity = racer ? racer->Component<PlayerIdentity>() : nullptr;
    // A racer that has been destroyed ends the reset too; the entries nearer the front of the list
    // then keep their state.
    if (!identity) return;
    // Looked up first, so a racer without a spawn point is left as it was.
    const engine::Vec3 position = SpawnPosition(identity->PlayerID().Value());
    engine::SceneObject& object = racer->Object();
    if (auto* animation = object.GetComponentInChildren<engine::ClipAnimation>()) animation->Play();
    racer->DisableObject();
    // Tweens on the racer are killed before the position is written, so none can go on and
    // overwrite it.
    World().Tweens().Kill(object);
    identity->CanMove().SetValue(false);
    object.GetTransform().SetPosition(position);
    racer->EnableObject();
  }
}

// Labels are made anew at each call and not remembered here, so a second call would give each
// listed racer a second label.
void PlayerSpawner::SpawnStatFollowers() {
  if (_flyingStats.IsMissing())
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "_flyingStats is not set"));
  // A copy: a label may join a runtime list itself, even this one.
  const std::vector<engine::Handle<BaseObject>> racers = RequiredField(_spawnedPlayers, *this, "_spawnedPlayers").Objects();
  for (const engine::Handle<BaseObject>& entry : racers) {
    BaseObject* racer = entry.Lock();
    if (!racer) continue;
    auto* followable = racer->Component<Components::ZFollowable>();
    PlayerIdentity* identity = racer->Component<PlayerIdentity>();
    // Checked before the label is made, so this fault leaves no stray label behind; labels already
    // made for earlier racers stay.
    if (!followable || !identity)
      throw engine::MissingReferenceError(engine::ComponentFault(
          *this, "the racer '" + racer->Object().Name() + "' needs a ZFollowable and a PlayerIdentity for its label"));
    engine::SceneObject& label = _flyingStats.Instantiate(nullptr);
    BaseObject* labelBase = label.GetComponent<BaseObject>();
    auto* follower = labelBase ? labelBase->Component<Components::ZFollower>() : nullptr;
    auto* view = labelBase ? labelBase->Component<Components::FlyingStatView>() : nullptr;
    if (!follower || !view) {
      // The label is already in the scene at this point, so it is removed before the throw.
      World().Destroy(label);
      throw engine::MissingReferenceError(engine::ComponentFault(
          *this, "the label template " + _flyingStats.Path() +
                     " needs a BaseObject with a ZFollower and a FlyingStatView on its root"));
    }
    follower->StartFollow(*followable);
    view->LinkPlayerID(identity->PlayerID().Value());
  }
}

// The racer comes back registered but still where the template put it; placing it is left to the
// caller.
PlayerIdentity& PlayerSpawner::Create(const engine::TemplateRef& racerTemplate, const char* field, int id,
                                      bool actualPlayer) {
  if (racerTemplate.IsMissing())
    throw engine::MissingReferenceError(engine::ComponentFault(*this, std::string(field) + " is not set"));
  engine::SceneObject& racer = racerTemplate.Instantiate(nullptr);
  BaseObject* base = racer.GetComponent<BaseObject>();
  PlayerIdentity* identity = base ? base->Component<PlayerIdentity>() : nullptr;
  // From Instantiate on the racer is in the scene, so the missing component and the faults thrown
  // by RegisterPlayer both have to pass through the catch that destroys it.
  try {
    if (!identity)
      throw engine::MissingReferenceError(engine::ComponentFault(
          *this, std::string("the ") + field + " template " + racerTemplate.Path() +
                     " needs a BaseObject with a PlayerIdentity on its root"));
    // RegisterPlayer reads the id back from the identity, so it must be set first.
    identity->PlayerID().SetValue(id);
    RegisterPlayer(*identity, actualPlayer);
  } catch (...) {
    // A racer that cannot be registered would race unlisted, with no row: it goes.
    World().Destroy(racer);
    throw;
  }
  return *identity;
}

void PlayerSpawner::RegisterPlayer(PlayerIdentity& identity, bool actualPlayer) {
  const int id = identity.PlayerID().Value();
  Data::SessionPlayersData::Entries& rows = Table().SessionPlayers();
  // A table of 4 rows accepts ids 0 to 3. An id whose row is already filled is accepted as well,
  // and the new row replaces the old one.
  if (id < 0 || static_cast<size_t>(id) >= rows.size())
    throw std::out_of_range(engine::ComponentFault(*this, std::string("racer id ") + std::to_string(id) +
                            " has no slot in the session player table of " + std::to_string(rows.size()) + " racers"));
  // Fetched for both kinds of racer, so a missing service throws before anything is listed.
  Services::PlayerLocationService& location = RequiredField(_locationService, *this, "_locationService");
  // The whole row is made before anything is listed, so a fault leaves no half-registered racer.
  auto entry = std::make_shared<Data::SessionPlayerEntry>();
  entry->PlayerID = id;
  // The player's country stays empty until the location request below answers; an opponent gets
  // its code and name at once.
  if (actualPlayer) {
    entry->Name = _actualPlayerName.Value();
  } else {
    entry->countryCode = location.GetRandomCode();
    // Not a name a racer of the session already has (the player's nickname included).
    std::vector<std::string> taken;
    // Rows of racers yet to register are null and skipped. The player's nickname is kept from
    // opponents only once its row is stored, so SpawnActualPlayer has to run before opponents
    // arrive.
    for (const std::shared_ptr<Data::SessionPlayerEntry>& row : rows)
      if (row) taken.push_back(row->Name);
    entry->Name = RequiredField(_namesList, *this, "_namesList").GetRandomNameNotIn(taken);
  }
  // A missing list throws here, before the table is written, so the table stays unchanged.
  RequiredField(_spawnedPlayers, *this, "_spawnedPlayers").Inject(identity.Container());
  rows[static_cast<size_t>(id)] = entry;
  // The row is shared, so the country arriving later shows wherever the row is read.
  if (actualPlayer)
    location.GetPlayerLocation(*this, [entry](const sdk::LocationRecord& record, bool networkError) {
      // The callback holds its own share of the row, so the row stays valid even if the table is
      // reset before the answer comes. After a network error the code stays as it was.
      if (!networkError) entry->countryCode = record.countryCode;
    });
}

void PlayerSpawner::SpawnPunch(BaseObject& racer) {
  auto* view = racer.Component<Components::View>();
  if (!view) return;
  // A racer without a View simply gets no punch, but a View without its parent object is a fault.
  engine::SceneObject& parent = RequiredField(view->ViewParent(), *view, "_viewParent");
  World().Tweens().PunchScale(parent, engine::Vec3(0.15f), 0.55f, 10, 1.0f);
}

Data::SessionPlayersData& PlayerSpawner::Table() const {
  const std::shared_ptr<Data::SessionPlayersData>& table = _sessionPlayers.Value();
  if (!table)
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "_sessionPlayers holds no table"));
  return *table;
}

Data::SpawnPointData& PlayerSpawner::Points() const {
  const std::shared_ptr<Data::SpawnPointData>& points = _spawnPoints.Value();
  if (!points)
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "_spawnPoints holds no registry"));
  return *points;
}

engine::Vec3 PlayerSpawner::SpawnPosition(int id) const {
  // The two faults differ: with 4 points registered, id 4 throws std::out_of_range, while id 2
  // throws MissingReferenceError if its point has been destroyed. The position is read at each
  // call, so a point that has moved counts at its new place.
  const Data::SpawnPointData::Points& points = Points().SpawnPoints();
  if (id < 0 || static_cast<size_t>(id) >= points.size())
    throw std::out_of_range(engine::ComponentFault(*this, std::string("racer id ") + std::to_string(id) +
                            " has no spawn point (" + std::to_string(points.size()) + " registered)"));
  if (engine::SceneObject* point = points[static_cast<size_t>(id)].Lock()) return point->GetTransform().Position();
  throw engine::MissingReferenceError(engine::ComponentFault(*this, std::string("the spawn point of racer ") +
                                                                    std::to_string(id) + " has been destroyed"));
}

}  // namespace GameLogic::Controllers
