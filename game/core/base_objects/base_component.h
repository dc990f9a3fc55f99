// Base of an entity's behaviour components. Its base object initialises it (registering it
// in the object's cache when Cached is set, binding the container, then InjectDependencies
// and Init) and passes on EnableObject and DisableObject. DisableObject may run twice in a
// row when an entity is killed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::BaseObjects {

class BaseObject;

class BaseComponent : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  virtual void Init() {}
  virtual void EnableObject() {}
  virtual void DisableObject() {}
  // For fetching the references that Init will use.
  virtual void InjectDependencies() {}

  // Called by the base object only.
  void Init(BaseObject& parent);

  // The owning base object; missing before Init(parent). The handle still names the object
  // after it is destroyed, so it can be taken out of lists then.
  const engine::Handle<BaseObject>& Container() const { return _container; }

 protected:
  BaseComponent() = default;

  bool Cached = false;

 private:
  engine::Handle<BaseObject> _container;
};

}  // namespace GameCore::BaseObjects
