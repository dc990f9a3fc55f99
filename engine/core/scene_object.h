// A scene object: a name, an active flag, a transform, a layer and an ordered list of
// components that it owns. Created and destroyed only through its World.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/life.h"
#include "engine/core/transform.h"

namespace engine {

class World;
class Scene;

class SceneObject final : public Trackable {
 public:
  SceneObject(class World& world, std::string name, uint64_t id);
  ~SceneObject() override;

  class World& World() const { return world_; }
  uint64_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // The scene this object belongs to (its root's scene).
  Scene& GetScene() const;
  // True until Destroy has been requested.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Adds a component built from `args`. On a live object its created hook, and when active
  // its enabled hook, run before this returns; on an object still being built they wait.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    // Only types that override a per-frame hook are visited by that phase of the frame.
    owned->takesUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    owned->takesLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    Attach(std::move(owned));
    return ref;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Changes whenever a component is added here or ends, and no two objects of a world share
  // one: a lookup of a component cached with the stamp holds while the stamp is unchanged.
  uint64_t ComponentsStamp() const { return componentsStamp_; }

  // First component of type T (derived types match) on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // First T on this object or below it, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children())
      child->Object().GetComponentsInChildren<T>(out, includeInactive);
  }

 private:
  friend class World;
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);

  class World& world_;
  uint64_t id_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;  // set on roots only; children ask their root
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dormant_ = false;  // built but its created hooks have not run yet
  bool pendingDestroy_ = false;
  size_t slot_ = 0;  // index in the world's object list
  uint64_t componentsStamp_;
};

}  // namespace engine
