// Keeps its base object in a runtime list. By default the object is listed from its start
// until it is destroyed; with _workOnDestroys cleared, only while the base object is enabled.
#pragma once

#include "engine/core/handle.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/runtime_lists/a_runtime_list.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::RuntimeLists {

class RuntimeListed final : public BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  void EnableObject() override;
  void DisableObject() override;
  void Start() override;
  void OnDestroyed() override;

  engine::Handle<ARuntimeList> _list;
  bool _workOnDestroys = true;
};

}  // namespace GameCore::RuntimeLists
