/*
 * Puts the abstract list type into the registry by name, leaving its _objects handles undescribed.
 */
#include "game/core/runtime_lists/a_runtime_list.h"

#include "engine/content/type_builder.h"

namespace GameCore::RuntimeLists {

void ARuntimeList::Register(engine::TypeRegistry& types) {
  types.Add<ARuntimeList>("ARuntimeList", "GameCore.RuntimeLists");
}

}  // namespace GameCore::RuntimeLists
