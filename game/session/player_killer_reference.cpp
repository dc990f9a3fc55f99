#include "game/session/player_killer_reference.h"

#include "engine/content/type_builder.h"
#include "game/players/jumping/player_identity.h"
#include "game/session/players_killer.h"

namespace GameLogic::Data {

void PlayerKillerReference::Register(engine::TypeRegistry& types) {
  // Its one value is written at run time by the controller; an asset cannot name a scene object.
  types.Add<PlayerKillerReference>("PlayerKillerReference", "GameLogic.Data");
}

void PlayerKillerReference::KillObject(const engine::Handle<Components::PlayerIdentity>& identity, float releaseTime) {
  Controllers::PlayersKiller* killer = PlayersKiller.Lock();
  Components::PlayerIdentity* racer = identity.Lock();
  if (killer && racer) killer->KillPlayer(*racer, releaseTime);
}

}  // namespace GameLogic::Data
