/*
 * Turns a build index set in content into a scene load on request; the service keeps no other
 * state and needs no preparation in Init.
 */
#include "game/services/scenes_service.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"

namespace GameLogic::Services {

void ScenesService::Register(engine::TypeRegistry& types) {
  types.Add<ScenesService>("ScenesService", "GameLogic.Services")
      .Base<GameCore::Services::AService>()
      .Field("_gameScene", &ScenesService::_gameScene, "the build index of the game scene", 0, 1000);
}

void ScenesService::LoadGame() { World().Scenes().LoadScene(_gameScene); }

}  // namespace GameLogic::Services
