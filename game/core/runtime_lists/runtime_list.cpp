/*
 * Keeps a list of object handles in insertion order, searching it from the front before each
 * insertion or removal.
 */
#include "game/core/runtime_lists/runtime_list.h"

#include <algorithm>

#include "engine/content/type_builder.h"

namespace GameCore::RuntimeLists {

void RuntimeList::Register(engine::TypeRegistry& types) {
  types.Add<RuntimeList>("RuntimeList", "GameCore.RuntimeLists").Base<ARuntimeList>();
}

void RuntimeList::Inject(const engine::Handle<BaseObjects::BaseObject>& baseObject) {
  if (std::find(_objects.begin(), _objects.end(), baseObject) == _objects.end()) _objects.push_back(baseObject);
}

void RuntimeList::Remove(const engine::Handle<BaseObjects::BaseObject>& baseObject) {
  // Takes out the first match only and shifts later entries down, so their order stays; an
  // unlisted handle changes nothing.
  auto it = std::find(_objects.begin(), _objects.end(), baseObject);
  if (it != _objects.end()) _objects.erase(it);
}

}  // namespace GameCore::RuntimeLists
