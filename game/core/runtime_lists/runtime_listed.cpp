/*
 * Adds the owning base object to a list and takes it out again through one of two pairs of hooks:
 * Start with OnDestroyed when _workOnDestroys is set, EnableObject with DisableObject when it is
 * not.
 */
#include "game/core/runtime_lists/runtime_listed.h"

#include "engine/content/type_builder.h"

namespace GameCore::RuntimeLists {

void RuntimeListed::Register(engine::TypeRegistry& types) {
  types.Add<RuntimeListed>("RuntimeListed", "GameCore.RuntimeLists")
      .Base<BaseObjects::BaseComponent>()
      .Field("_list", &RuntimeListed::_list, "the list that holds the base object")
      .Field("_workOnDestroys", &RuntimeListed::_workOnDestroys,
             "true: listed from start until destroyed; false: only while enabled");
}

void RuntimeListed::EnableObject() {
  // Each hook reads the flag afresh; setting it while the object is listed makes the matching
  // DisableObject skip the removal.
  if (!_workOnDestroys) _list.Get().Inject(Container());
}

void RuntimeListed::DisableObject() {
  if (!_workOnDestroys) _list.Get().Remove(Container());
}

void RuntimeListed::Start() {
  if (_workOnDestroys) _list.Get().Inject(Container());
}

void RuntimeListed::OnDestroyed() {
  if (_workOnDestroys) _list.Get().Remove(Container());
}

}  // namespace GameCore::RuntimeLists
