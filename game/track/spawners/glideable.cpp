/*
 * Puts the scale back when enabled and stops leftover tweens when disabled, so an old animation
 * does not carry over into the next enabling.
 */
#include "game/track/spawners/glideable.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/tweens/tweens.h"
#include "game/core/base_objects/base_object.h"

namespace GameLogic::Components {

void Glideable::Register(engine::TypeRegistry& types) {
  types.Add<Glideable>("Glideable", "GameLogic.Components").Base<GameCore::BaseObjects::BaseComponent>();
}

void Glideable::EnableObject() {
  GetTransform().SetLocalScale(engine::Vec3(1.0f));
  BaseComponent::EnableObject();
}

void Glideable::DisableObject() {
  // The tweens are killed by the base object's scene object; with no base object left this step is
  // skipped.
  if (GameCore::BaseObjects::BaseObject* base = Container().Lock()) World().Tweens().Kill(base->Object());
  BaseComponent::DisableObject();
}

}  // namespace GameLogic::Components
