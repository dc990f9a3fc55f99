// The runtime list: no duplicates, in order of first insertion.
#pragma once

#include "game/core/runtime_lists/a_runtime_list.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::RuntimeLists {

class RuntimeList final : public ARuntimeList {
 public:
  static void Register(engine::TypeRegistry& types);

  // Appends `baseObject` unless it is listed already.
  void Inject(const engine::Handle<BaseObjects::BaseObject>& baseObject) override;
  // Removes the entry naming `baseObject`, if any.
  void Remove(const engine::Handle<BaseObjects::BaseObject>& baseObject) override;
};

}  // namespace GameCore::RuntimeLists
