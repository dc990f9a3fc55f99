#include "game/pooling/object_pool.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene.h"
#include "engine/scenes/scene_manager.h"
#include "game/pooling/poolable_object.h"

namespace Pelk::Pooling {

namespace {

constexpr int kRecommendedCapacity = 30;

// The pooled component on the root of a freshly made object. A copy leaves out components
// of types the registry does not know; such an object is not kept.
PoolableObject& Poolable(engine::SceneObject& made, const std::string& poolName) {
  if (PoolableObject* poolable = made.GetComponent<PoolableObject>()) return *poolable;
  made.World().Destroy(made);
  throw engine::MissingReferenceError("ObjectPool \"" + poolName + "\": the new '" + made.Name() +
                                      "' has no PoolableObject on its root (is its type registered?)");
}

}  // namespace

void ObjectPool::Register(engine::TypeRegistry& types) {
  // Pools are made at run time only.
  types.Add<ObjectPool>("ObjectPool", "Pelk.Pooling").Abstract();
}

// ---------------------------------------------------------------- class-wide

void ObjectPool::Init(engine::World& world) { Init(world, "PoolScene"); }

void ObjectPool::Init(engine::World& world, std::string poolSceneName) {
  ClassState& state = world.PerWorld<ClassState>();
  state.poolScene = &world.Scenes().CreateScene(poolSceneName);
  state.poolSceneName = std::move(poolSceneName);
  state.pools.emplace();
}

ObjectPool* ObjectPool::Pool(engine::World& world, std::string_view name) {
  ClassState& state = world.PerWorld<ClassState>();
  if (!state.pools) Init(world);
  auto it = state.pools->find(name);
  return it == state.pools->end() ? nullptr : it->second.Lock();
}

ObjectPool& ObjectPool::Pool(engine::World& world, const engine::TemplateRef& tmpl) {
  const engine::Template& made = tmpl.Get();
  const engine::TypeInfo* poolable = world.Types().Of<PoolableObject>();
  if (!poolable || engine::FindComponent(made.Root(), poolable) < 0)
    throw engine::MissingReferenceError("ObjectPool: template \"" + made.Path() +
                                        "\" has no PoolableObject on its root object");
  return Resolve(world, GetPoolName(made.Root().name), tmpl);
}

ObjectPool& ObjectPool::Pool(PoolableObject& object) {
  return Resolve(object.World(), GetPoolName(object.Object().Name()), engine::Handle<PoolableObject>(object));
}

std::string ObjectPool::GetPoolName(std::string_view baseName) {
  std::string name(baseName);
  name += " pool";
  return name;
}

void ObjectPool::DestroyAllPools(engine::World& world) {
  ClassState& state = world.PerWorld<ClassState>();
  if (!state.pools) return;
  for (auto& [name, pool] : *state.pools)
    if (ObjectPool* live = pool.Lock()) live->DestroyPool();
  state.pools.reset();
}

void ObjectPool::DisableAllPools(engine::World& world) {
  ClassState& state = world.PerWorld<ClassState>();
  if (!state.pools) return;
  // Returning objects runs their hooks, which may register pools or even renew the registry:
  // walk a snapshot.
  std::vector<engine::Handle<ObjectPool>> pools;
  for (const auto& [name, pool] : *state.pools) pools.push_back(pool);
  for (const engine::Handle<ObjectPool>& pool : pools)
    if (ObjectPool* live = pool.Lock()) live->DisableCurrentPool();
}

engine::Scene* ObjectPool::LoadedPoolScene(engine::World& world, const ClassState& state) {
  // A scene load frees every loaded scene, and a new one may reuse the address: the name and
  // the run-time build index tell the pool scene apart from a scene loaded since.
  for (engine::Scene* scene : world.Scenes().LoadedScenes())
    if (scene == state.poolScene && scene->Name() == state.poolSceneName && scene->BuildIndex() < 0) return scene;
  return nullptr;
}

ObjectPool& ObjectPool::Resolve(engine::World& world, std::string name, Source source) {
  ClassState& state = world.PerWorld<ClassState>();
  if (state.pools)
    if (auto it = state.pools->find(name); it != state.pools->end()) return it->second.Get();
  // With the pool scene unloaded its pools have gone too: start over as a session would.
  if (!state.pools || !LoadedPoolScene(world, state)) Init(world, state.poolSceneName);

  engine::SceneObject& holder = world.CreateObject(name);
  ObjectPool& pool = holder.AddComponent<ObjectPool>();
  world.Scenes().MoveObjectToScene(holder, *state.poolScene);
  pool.objectToSpawn = std::move(source);
  state.pools->emplace(std::move(name), pool);
  return pool;
}

// ---------------------------------------------------------------- one pool

void ObjectPool::SetCapacity(int value) {
  if (value > kRecommendedCapacity)
    World().Log().Warning("setting pool capacity higher than 30 is not recommended", Object().Name());
  while (Size() < value) {
    PoolableObject& made = CreateObject(engine::Vec3(0.0f), engine::IdentityQuat(), nullptr);
    made.Object().SetActive(false);
    objects.emplace_back(made);
  }
}

PoolableObject& ObjectPool::GetObject(const engine::Vec3& position, const engine::Quat& rotation,
                                      engine::Transform* parent) {
  PoolableObject* obj = nullptr;
  // An idle object that someone destroyed is dropped on the way.
  while (!obj && !objects.empty()) {
    obj = objects.back().Lock();
    objects.pop_back();
  }
  if (!obj) {
    obj = &CreateObject(position, rotation, parent);
  } else {
    engine::Transform& t = obj->GetTransform();
    t.SetParent(parent ? parent : &GetTransform());
    t.SetPosition(position);
    t.SetRotation(rotation);
    obj->Object().SetActive(true);
  }
  inUse.emplace_back(*obj);
  return *obj;
}

PoolableObject& ObjectPool::CreateObject(const engine::Vec3& position, const engine::Quat& rotation,
                                         engine::Transform* parent) {
  engine::SceneObject* made = nullptr;
  if (const auto* tmpl = std::get_if<engine::TemplateRef>(&objectToSpawn)) {
    made = &tmpl->Instantiate(nullptr, position, rotation);
  } else {
    PoolableObject* source = std::get<engine::Handle<PoolableObject>>(objectToSpawn).Lock();
    engine::ContentLibrary* content = World().Content();
    if (!source || !content)
      throw engine::MissingReferenceError("ObjectPool \"" + Object().Name() + "\": " +
                                          (source ? "no content to copy with" : "the object it copies is gone"));
    made = &content->Copy(source->Object());
    made->GetTransform().SetPosition(position);
    made->GetTransform().SetRotation(rotation);
  }
  PoolableObject& poolable = Poolable(*made, Object().Name());
  made->GetTransform().SetParent(parent ? parent : &GetTransform());
  poolable.SetObjectPool(this);
  return poolable;
}

void ObjectPool::ReturnObject(PoolableObject& obj) {
  // Deactivation stops the object's routines, so a pending delayed despawn cannot return it again.
  obj.Object().SetActive(false);
  engine::Transform& t = obj.GetTransform();
  if (t.Parent() != &GetTransform()) t.SetParent(&GetTransform());
  if (auto it = std::find(inUse.begin(), inUse.end(), &obj); it != inUse.end()) {
    inUse.erase(it);
  } else if (std::find(objects.begin(), objects.end(), &obj) != objects.end()) {
    return;  // idle here already: listed twice it would be handed out twice
  }
  objects.emplace_back(obj);
}

void ObjectPool::DestroyPool() {
  objects.clear();
  inUse.clear();
}

void ObjectPool::DisableCurrentPool() {
  while (!inUse.empty()) {
    if (PoolableObject* first = inUse.front().Lock()) ReturnObject(*first);
    else inUse.erase(inUse.begin());  // destroyed while in use, with a parent of its own
  }
}

void ObjectPool::OnDestroyed() {
  ClassState& state = World().PerWorld<ClassState>();
  if (state.pools) std::erase_if(*state.pools, [this](const auto& entry) { return entry.second == this; });
}

}  // namespace Pelk::Pooling
