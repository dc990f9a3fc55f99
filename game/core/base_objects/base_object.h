// The root of a game entity. It drives its listed components' life cycle in list order
// (initialise when created, enable, disable) and finds a component by exact type through a
// cache that only grows: Cached components join it as they initialise, other types on their
// first lookup. The components may sit on this object or below it.
#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/exact_type_cache.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::BaseObjects {

class BaseComponent;

class BaseObject : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  virtual void DisableObject();
  virtual void EnableObject();
  // A copy of this object's tree, without parent, at the template's own position.
  virtual BaseObject* Spawn();
  // DisableObject, then destroys the object at the end of the frame; the engine disables it
  // once more on the way out.
  virtual void Kill();

  // Registers `component` under its exact type; a second one of that type throws
  // std::logic_error.
  void EnCache(BaseComponent& component);
  // The component of exactly type T, or nullptr; a miss is not remembered.
  template <class T>
  T* Component() {
    return static_cast<T*>(FindComponent(typeid(T)));
  }

  std::vector<engine::Handle<BaseComponent>>& Components() { return _components; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  BaseComponent* FindComponent(std::type_index type);

  std::vector<engine::Handle<BaseComponent>> _components;
  ExactTypeCache<BaseComponent> _componentsCache;
};

}  // namespace GameCore::BaseObjects
