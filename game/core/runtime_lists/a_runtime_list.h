// A data asset listing live base objects of one kind, such as the racers of the session.
// Entries are handles: one whose object has been destroyed stays until someone removes it or
// replaces the list, and readers treat it as missing. Removal goes by identity, so a
// destroyed object can still be taken out.
#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/core/handle.h"
#include "game/core/base_objects/base_object.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::RuntimeLists {

class ARuntimeList : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  std::vector<engine::Handle<BaseObjects::BaseObject>>& Objects() { return _objects; }
  void SetObjects(std::vector<engine::Handle<BaseObjects::BaseObject>> objects) { _objects = std::move(objects); }

  virtual void Inject(const engine::Handle<BaseObjects::BaseObject>& baseObject) = 0;
  virtual void Remove(const engine::Handle<BaseObjects::BaseObject>& baseObject) = 0;

 protected:
  std::vector<engine::Handle<BaseObjects::BaseObject>> _objects;
};

}  // namespace GameCore::RuntimeLists
