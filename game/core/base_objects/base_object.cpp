/*
 * Passes an entity's life cycle on to its listed components and answers lookups by exact type. The
 * engine's callbacks go through the virtual EnableObject and DisableObject, so a subclass's
 * override also applies when the engine enables or disables the object.
 */
#include "game/core/base_objects/base_object.h"

#include <stdexcept>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/core_components/type_text.h"

namespace GameCore::BaseObjects {

void BaseObject::Register(engine::TypeRegistry& types) {
  types.Add<BaseObject>("BaseObject", "GameCore.BaseObjects")
      .Field("_components", &BaseObject::_components,
             "the components this object drives, in initialisation order; on this object or below");
}

// A component may look up a later one from its own Init, since the lookup also searches the list;
// what it finds is not initialised yet.
void BaseObject::OnCreated() {
  // Each component is registered, bound and initialised before the next is touched; an
  // empty slot stops initialisation there.
  for (size_t i = 0; i < _components.size(); ++i) _components[i].Get().Init(*this);
}

void BaseObject::OnEnabled() { EnableObject(); }

void BaseObject::OnDisabled() { DisableObject(); }

void BaseObject::EnableObject() {
  // Get throws on a missing component, so the entries after an empty slot are not enabled.
  for (size_t i = 0; i < _components.size(); ++i) _components[i].Get().EnableObject();
}

void BaseObject::DisableObject() {
  for (size_t i = 0; i < _components.size(); ++i) _components[i].Get().DisableObject();
}

BaseObject* BaseObject::Spawn() {
  engine::ContentLibrary* content = World().Content();
  if (!content)
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "no content to copy it with"));
  return content->Copy(Object()).GetComponent<BaseObject>();
}

// Components are disabled at once, though the object lives until the end of the frame; overrides
// must bear the repeated call that comes through OnDisabled.
void BaseObject::Kill() {
  DisableObject();
  World().Destroy(Object());
}

void BaseObject::EnCache(BaseComponent& component) {
  // typeid on the reference gives the dynamic type, so the message names the subclass.
  if (!_componentsCache.Insert(component))
    throw std::logic_error(engine::ComponentFault(*this, "a second component of type " +
                                                           CoreComponents::TypeText(World().Types(), typeid(component)) +
                                                           " cannot be registered"));
}

BaseComponent* BaseObject::FindComponent(std::type_index type) { return _componentsCache.FindIn(type, _components); }

}  // namespace GameCore::BaseObjects
