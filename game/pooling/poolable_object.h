// The base of every pooled object. A template that is to be pooled carries one on its root;
// code spawns from the template and later despawns the instance, which goes back to its pool
// inactive. OnSpawn runs when the object is made and at every reuse (each time it is
// activated), OnDespawn only when its scene object is destroyed.
//
//   auto* shot = PoolableObject::Spawn<Shot>(World(), _shotTemplate, muzzle, rotation);
//   shot->Despawn(2.0f);
//
// The pool a template resolved at its first spawn is cached for that template per world.
#pragma once

#include <concepts>
#include <string>
#include <unordered_map>

#include "engine/content/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/routines/routine.h"

namespace engine {
class Template;
class TypeRegistry;
}  // namespace engine

namespace Pelk::Pooling {

class ObjectPool;

class PoolableObject : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // --- spawning, from a template: every form ends in the full one ---
  // At the origin, identity rotation, no parent (under the pool's object).
  template <std::derived_from<PoolableObject> T = PoolableObject>
  static T* Spawn(engine::World& world, const engine::TemplateRef& tmpl) {
    return Spawn<T>(world, tmpl, engine::Vec3(0.0f), engine::IdentityQuat(), nullptr);
  }
  template <std::derived_from<PoolableObject> T = PoolableObject>
  static T* Spawn(engine::World& world, const engine::TemplateRef& tmpl, const engine::Vec3& position) {
    return Spawn<T>(world, tmpl, position, engine::IdentityQuat(), nullptr);
  }
  template <std::derived_from<PoolableObject> T = PoolableObject>
  static T* Spawn(engine::World& world, const engine::TemplateRef& tmpl, const engine::Vec3& position,
                  const engine::Quat& rotation) {
    return Spawn<T>(world, tmpl, position, rotation, nullptr);
  }
  template <std::derived_from<PoolableObject> T = PoolableObject>
  static T* Spawn(engine::World& world, const engine::TemplateRef& tmpl, const engine::Vec3& position,
                  engine::Transform* parent) {
    return Spawn<T>(world, tmpl, position, engine::IdentityQuat(), parent);
  }
  // World position and rotation; `parent` nullptr leaves the object under its pool's object.
  // nullptr when the pooled object is not a T (it stays in use). Throws
  // MissingReferenceError for an unset reference or a template without a PoolableObject.
  template <std::derived_from<PoolableObject> T = PoolableObject>
  static T* Spawn(engine::World& world, const engine::TemplateRef& tmpl, const engine::Vec3& position,
                  const engine::Quat& rotation, engine::Transform* parent) {
    return dynamic_cast<T*>(&SpawnObject(world, tmpl, position, rotation, parent));
  }

  // --- the pool: of an instance, the pool that made it; of a template, its cached pool ---
  // The live pool, else nullptr.
  Pooling::ObjectPool* ObjectPool() const { return _objectPool.Lock(); }
  void SetObjectPool(Pooling::ObjectPool* pool);
  static Pooling::ObjectPool* ObjectPool(engine::World& world, const engine::TemplateRef& tmpl);
  // nullptr makes the template forget its pool; its next spawn asks the registry.
  static void SetObjectPool(engine::World& world, const engine::TemplateRef& tmpl, Pooling::ObjectPool* pool);

  // --- despawning ---
  // Back to the pool at once, stopping a pending delayed despawn. Without a live pool it logs
  // "<full type name> pool doesn't work properly" and falls back to the pool named after this
  // object.
  void Despawn();
  // Back to the pool after `time` seconds of game time; replaces the stored routine handle
  // without stopping the earlier routine (whichever fires first returns the object, and the
  // return stops the other).
  void Despawn(float time);
  // The routine behind Despawn(time).
  engine::Routine DestroyWithDelay(float time);

  // Derived classes that override these call the base.
  void OnEnabled() override;
  void OnDestroyed() override;
  virtual void OnSpawn() {}
  virtual void OnDespawn() {}

 private:
  struct TemplatePools {
    std::unordered_map<const engine::Template*, engine::Handle<Pooling::ObjectPool>> pools;
  };

  static PoolableObject& SpawnObject(engine::World& world, const engine::TemplateRef& tmpl,
                                     const engine::Vec3& position, const engine::Quat& rotation,
                                     engine::Transform* parent);
  // The registered "Namespace.Name", else the C++ name.
  std::string FullTypeName() const;

  engine::Handle<Pooling::ObjectPool> _objectPool;
  engine::Routine _delayedDespawn;
};

}  // namespace Pelk::Pooling
