// One pool of reusable objects made from one template, on a scene object of its own in the
// pool scene. An object the pool made is either in use (active, in `inUse`) or idle (inactive,
// a child of the pool's object, in `objects`); reuse takes the last idle object, so handing out
// and returning instantiate nothing and shift nothing on the idle side.
//
// The class-wide registry of pools by name and the pool scene live per world. A pool
// unregisters itself when it is destroyed, so a scene load that takes the pool scene with it
// leaves no entry behind, and the next pool made after such a load gets a fresh pool scene.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {
class Scene;
class TypeRegistry;
}  // namespace engine

namespace Pelk::Pooling {

class PoolableObject;

class ObjectPool : public engine::Component {
 public:
  // What new objects are made from: a content template, or a live object that is copied (the
  // pool that an object without a pool falls back to is named after that object).
  using Source = std::variant<engine::TemplateRef, engine::Handle<PoolableObject>>;

  static void Register(engine::TypeRegistry& types);

  // --- class-wide, per world ---
  // Init(world, "PoolScene").
  static void Init(engine::World& world);
  // A new empty scene of that name becomes the pool scene; the registry starts empty (pools
  // registered before are forgotten, not destroyed).
  static void Init(engine::World& world, std::string poolSceneName);
  // The pool registered under exactly `name`, or nullptr; runs Init first when there is no registry.
  static ObjectPool* Pool(engine::World& world, std::string_view name);
  // The pool named after the template's root, made when missing. Throws MissingReferenceError
  // when the reference is unset or the template's root carries no PoolableObject.
  static ObjectPool& Pool(engine::World& world, const engine::TemplateRef& tmpl);
  // The pool named after this live object, made when missing; it copies the object.
  static ObjectPool& Pool(PoolableObject& object);
  static std::string GetPoolName(std::string_view baseName);
  // Every registered pool drops its lists, then the registry is dropped; no object is destroyed.
  static void DestroyAllPools(engine::World& world);
  // DisableCurrentPool on every registered pool.
  static void DisableAllPools(engine::World& world);

  // --- one pool ---
  // Idle objects.
  int Size() const { return static_cast<int>(objects.size()); }
  int Capacity() const { return Size(); }
  // Makes idle objects until Size() is `value`; never shrinks. Above 30 it warns and goes ahead.
  void SetCapacity(int value);

  // An idle object (the last returned) or a new one, placed at the world pose under `parent`
  // (nullptr: under this pool's object), active and in use.
  PoolableObject& GetObject(const engine::Vec3& position, const engine::Quat& rotation, engine::Transform* parent);
  // A new object of this pool, placed and parented like GetObject, in neither list.
  PoolableObject& CreateObject(const engine::Vec3& position, const engine::Quat& rotation, engine::Transform* parent);
  // Deactivates `obj`, puts it under this pool's object and makes it idle. Returning an object
  // that is idle here already leaves it listed once.
  void ReturnObject(PoolableObject& obj);
  // Drops both lists; the objects stay where they are.
  void DestroyPool();
  // Returns every object in use, first handed out first.
  void DisableCurrentPool();

  void OnDestroyed() override;

  std::vector<engine::Handle<PoolableObject>> objects;  // idle, taken from the end
  std::vector<engine::Handle<PoolableObject>> inUse;
  Source objectToSpawn;

 private:
  struct ClassState {
    std::optional<std::map<std::string, engine::Handle<ObjectPool>, std::less<>>> pools;  // the registry
    engine::Scene* poolScene = nullptr;  // compared against the loaded scenes before use
    std::string poolSceneName = "PoolScene";
  };

  // The scene of the last Init while it is still loaded, else nullptr.
  static engine::Scene* LoadedPoolScene(engine::World& world, const ClassState& state);
  static ObjectPool& Resolve(engine::World& world, std::string name, Source source);
};

}  // namespace Pelk::Pooling
