/*
 * Asks for a delayed call to Destroy on every enabling and kills the base object when that call
 * finds it active and enabled.
 */
#include "game/track/spawners/destroy_timer.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Components {

void DestroyTimer::Register(engine::TypeRegistry& types) {
  types.Add<DestroyTimer>("DestroyTimer", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_lifeTime", &DestroyTimer::_lifeTime, "seconds from each enabling to the object's removal")
      .Method("Destroy", &DestroyTimer::Destroy);
}

void DestroyTimer::EnableObject() {
  Invoke("Destroy", _lifeTime.Value());
  BaseComponent::EnableObject();
}

void DestroyTimer::Destroy() {
  // The base object may be gone by the time the delayed call arrives, so it is locked and checked.
  GameCore::BaseObjects::BaseObject* base = Container().Lock();
  if (base && base->IsActiveAndEnabled()) base->Kill();
}

}  // namespace GameLogic::Components
