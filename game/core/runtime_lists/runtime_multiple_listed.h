// Keeps its base object in several runtime lists while the base object is enabled.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/runtime_lists/runtime_list.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::RuntimeLists {

class RuntimeMultipleListed final : public BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  void EnableObject() override;
  void DisableObject() override;

  std::vector<engine::Handle<RuntimeList>> _lists;
};

}  // namespace GameCore::RuntimeLists
