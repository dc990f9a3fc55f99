/*
 * Adds the owning base object to each list in _lists when it is enabled and removes it from each
 * when it is disabled.
 */
#include "game/core/runtime_lists/runtime_multiple_listed.h"

#include "engine/content/type_builder.h"

namespace GameCore::RuntimeLists {

void RuntimeMultipleListed::Register(engine::TypeRegistry& types) {
  types.Add<RuntimeMultipleListed>("RuntimeMultipleListed", "GameCore.RuntimeLists")
      .Base<BaseObjects::BaseComponent>()
      .Field("_lists", &RuntimeMultipleListed::_lists, "the lists that hold the base object while it is enabled");
}

void RuntimeMultipleListed::EnableObject() {
  for (const engine::Handle<RuntimeList>& list : _lists) list.Get().Inject(Container());
}

void RuntimeMultipleListed::DisableObject() {
  // Relies on _lists being unchanged since EnableObject: a list dropped in between would keep the
  // object.
  for (const engine::Handle<RuntimeList>& list : _lists) list.Get().Remove(Container());
}

}  // namespace GameCore::RuntimeLists
