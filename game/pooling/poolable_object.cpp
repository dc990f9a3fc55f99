/*
 * Spawning runs from the template through a cached pool to GetObject, and despawning from the
 * instance's own pool handle to ReturnObject. The two links are separate: the per-world cache is
 * keyed by template, while _objectPool belongs to the instance. Activation and destruction drive
 * the spawn and despawn hooks.
 */
#include "game/pooling/poolable_object.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/core_components/type_text.h"
#include "game/pooling/object_pool.h"

namespace Pelk::Pooling {

void PoolableObject::Register(engine::TypeRegistry& types) {
  types.Add<PoolableObject>("PoolableObject", "Pelk.Pooling");
}

PoolableObject& PoolableObject::SpawnObject(engine::World& world, const engine::TemplateRef& tmpl,
                                            const engine::Vec3& position, const engine::Quat& rotation,
                                            engine::Transform* parent) {
  // Indexing adds a null handle for a template not seen before, so a first spawn and a lost pool
  // take the same branch below. The key is the template's address, shared by every reference that
  // resolves to it.
  engine::Handle<Pooling::ObjectPool>& cached = world.PerWorld<TemplatePools>().pools[&tmpl.Get()];
  Pooling::ObjectPool* pool = cached.Lock();
  if (!pool) {
    // Never resolved, forgotten, or gone with its pool scene.
    pool = &Pooling::ObjectPool::Pool(world, tmpl);
    cached = pool;
  }
  return pool->GetObject(position, rotation, parent);
}

void PoolableObject::SetObjectPool(Pooling::ObjectPool* pool) { _objectPool = pool; }

Pooling::ObjectPool* PoolableObject::ObjectPool(engine::World& world, const engine::TemplateRef& tmpl) {
  const auto& pools = world.PerWorld<TemplatePools>().pools;
  // Looks up with find, so asking about an unknown template adds no entry.
  auto it = pools.find(&tmpl.Get());
  return it == pools.end() ? nullptr : it->second.Lock();
}

void PoolableObject::SetObjectPool(engine::World& world, const engine::TemplateRef& tmpl,
                                   Pooling::ObjectPool* pool) {
  world.PerWorld<TemplatePools>().pools[&tmpl.Get()] = pool;
}

void PoolableObject::Despawn() {
  Pooling::ObjectPool* pool = _objectPool.Lock();
  if (!pool) {
    World().Log().Info(FullTypeName() + " pool doesn't work properly", Object().Name());
    pool = &Pooling::ObjectPool::Pool(*this);
    // Remembered so that later despawns find this pool while it lives, without logging again.
    _objectPool = pool;
  }
  StopRoutine(_delayedDespawn);
  pool->ReturnObject(*this);
}

void PoolableObject::Despawn(float time) { _delayedDespawn = StartRoutine(DestroyWithDelay(time)); }

engine::Routine PoolableObject::DestroyWithDelay(float time) {
  co_await engine::WaitSeconds(time);
  // Uses the immediate form, so a delayed return gets the same fallback when the pool has gone.
  Despawn();
}

void PoolableObject::OnEnabled() { OnSpawn(); }

void PoolableObject::OnDestroyed() { OnDespawn(); }

std::string PoolableObject::FullTypeName() const {
  // Namespace "Pelk.Pooling" and name "PoolableObject" give "Pelk.Pooling.PoolableObject"; an
  // empty namespace gives the bare name without a leading dot.
  if (const engine::TypeInfo* type = Type()) return type->ns.empty() ? type->name : type->ns + "." + type->name;
  return GameCore::CoreComponents::TypeText(typeid(*this));
}

}  // namespace Pelk::Pooling
