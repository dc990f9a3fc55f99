/*
 * Hands a frame rate configured in content to the engine's clock from Init; nothing here watches
 * _maxFPS afterwards, so a later change needs another Init call.
 */
#include "game/services/frame_rate_service.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"

namespace GameLogic::Services {

void FrameRateService::Register(engine::TypeRegistry& types) {
  types.Add<FrameRateService>("FrameRateService", "GameLogic.Services")
      .Base<GameCore::Services::AService>()
      .Field("_maxFPS", &FrameRateService::_maxFPS, "the frame rate the game aims for, frames per second", 1, 1000);
}

void FrameRateService::Init() { World().Time().SetTargetFrameRate(_maxFPS); }

}  // namespace GameLogic::Services
