/*
 * Ties a component to its base object in a fixed order, ending with the subclass's own Init.
 */
#include "game/core/base_objects/base_component.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"

namespace GameCore::BaseObjects {

void BaseComponent::Register(engine::TypeRegistry& types) {
  types.Add<BaseComponent>("BaseComponent", "GameCore.BaseObjects")
      .Abstract()
      .Field("Cached", &BaseComponent::Cached, "registers the component in its base object's cache as it initialises");
}

void BaseComponent::Init(BaseObject& parent) {
  // EnCache throws on a second component of the same exact type, which leaves this one unbound and
  // uninitialised.
  if (Cached) parent.EnCache(*this);
  _container = parent;
  InjectDependencies();
  Init();
}

}  // namespace GameCore::BaseObjects
