// Pooled objects: every spawn form, the typed spawn, the spawn and despawn hooks, delayed
// despawns in game time, the fallback of an object without a pool, and the template's cache.
#include "game/pooling/poolable_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/pooling/object_pool.h"
#include "tests/game/pooling/pool_pack.h"

namespace Pelk::Pooling::test {
namespace {

using engine::Quat;
using engine::Vec3;

// Half a second is exact in binary, so a 2 s delay ends on the fourth frame without rounding
// drift.
constexpr float kStep = 0.5f;

// True only when all the signs of a return agree: the object has a pool, is switched off itself
// and stands in that pool's idle list.
bool IsIdle(PoolableObject& obj) {
  ObjectPool* pool = obj.ObjectPool();
  if (!pool || obj.Object().ActiveSelf()) return false;
  for (const auto& h : pool->objects)
    if (h.Lock() == &obj) return true;
  return false;
}

TEST_F(PoolPack, EverySpawnFormPlacesNewAndReusedObjects) {
  const engine::TemplateRef shot = Template("templates/shot");
  engine::SceneObject& holder = world.CreateObject("Holder");
  // A moved and turned parent makes the difference between world and local placement visible: a
  // local (1, 2, 3) would not end up at world (1, 2, 3).
  holder.GetTransform().SetPosition(Vec3(5, 0, 0));
  holder.GetTransform().SetRotation(engine::QuatFromEuler(Vec3(0, 45, 0)));
  engine::Transform* parent = &holder.GetTransform();
  const Vec3 at(1, 2, 3);
  const Quat turned = engine::QuatFromEuler(Vec3(10, 20, 30));
  const Quat identity = engine::IdentityQuat();

  using Form = std::function<PoolableObject*()>;
  struct Case {
    const char* name;
    Form spawn;
    Vec3 position;
    Quat rotation;
    engine::Transform* parent;  // nullptr: under the pool
  } cases[] = {
      {"Spawn()", [&] { return PoolableObject::Spawn(world, shot); }, Vec3(0.0f), identity, nullptr},
      {"Spawn(position)", [&] { return PoolableObject::Spawn(world, shot, at); }, at, identity, nullptr},
      {"Spawn(position, rotation)", [&] { return PoolableObject::Spawn(world, shot, at, turned); }, at, turned,
       nullptr},
      {"Spawn(position, parent)", [&] { return PoolableObject::Spawn(world, shot, at, parent); }, at, identity,
       parent},
      {"Spawn(position, rotation, parent)", [&] { return PoolableObject::Spawn(world, shot, at, turned, parent); },
       at, turned, parent},
  };

  // First pass: each form makes a new object; second pass: each reuses an idle one that was
  // left somewhere else.
  for (const char* pass : {"new", "reused"}) {
    // The objects are held until all five forms have run. Returning each one at once would let the
    // next form reuse it, and the first pass would not test new objects.
    std::vector<PoolableObject*> spawned;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(pass) + " " + c.name);
      PoolableObject* obj = c.spawn();
      ASSERT_NE(obj, nullptr);
      ObjectPool& pool = *obj->ObjectPool();
      EXPECT_EQ(obj->GetTransform().Parent(), c.parent ? c.parent : &pool.GetTransform());
      const Vec3 p = obj->GetTransform().Position();
      EXPECT_NEAR(p.x, c.position.x, 1e-4f);
      EXPECT_NEAR(p.y, c.position.y, 1e-4f);
      EXPECT_NEAR(p.z, c.position.z, 1e-4f);
      EXPECT_NEAR(std::abs(glm::dot(obj->GetTransform().Rotation(), c.rotation)), 1.0f, 1e-4f);
      EXPECT_TRUE(obj->Object().ActiveInHierarchy());
      spawned.push_back(obj);
    }
    // Leaves a wrong pose on each object before its return, so the second pass fails if a form
    // relies on what the object had before.
    for (PoolableObject* obj : spawned) {
      obj->GetTransform().SetPosition(Vec3(-9, -9, -9));
      obj->GetTransform().SetRotation(engine::QuatFromEuler(Vec3(0, 0, 77)));
      obj->Despawn();
    }
  }
  EXPECT_EQ(LiveProbes(), 5) << "the second pass made nothing";
}

TEST_F(PoolPack, ATypedSpawnOfAnotherTypeGivesNothingAndTheObjectStaysInUse) {
  const engine::TemplateRef spark = Template("templates/spark");
  // The hand-out happens first and the type is checked on the result, so the caller gets null
  // while the object stays active and listed in inUse.
  EXPECT_EQ(PoolableObject::Spawn<PoolProbe>(world, spark), nullptr);
  ObjectPool* pool = ObjectPool::Pool(world, "Spark pool");
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->inUse.size(), 1u);
  EXPECT_TRUE(pool->inUse[0]->Object().ActiveSelf());
  EXPECT_NE(PoolableObject::Spawn<PoolableObject>(world, spark), nullptr) << "the base type fits";
}

TEST_F(PoolPack, OnSpawnRunsAtEveryHandOutAndOnDespawnOnlyWhenDestroyed) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolProbe* a = PoolableObject::Spawn<PoolProbe>(world, shot);
  EXPECT_EQ(Journal().spawns, 1);
  a->Despawn();
  EXPECT_EQ(Journal().despawns, 0) << "a return is not a destruction";
  EXPECT_EQ(PoolableObject::Spawn<PoolProbe>(world, shot), a);
  EXPECT_EQ(Journal().spawns, 2);

  world.Destroy(a->Object());
  world.Tick(0.02f);
  EXPECT_EQ(Journal().despawns, 1);
}

struct DelayCase {
  const char* name;
  float timeScale;
  int frames;  // of kStep real seconds each
  bool returned;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayedDespawn : public PoolPack, public testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDespawn, WaitsGameTime) {
  const DelayCase c = GetParam();
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  world.Time().SetTimeScale(c.timeScale);
  a->Despawn(2.0f);
  world.Run(c.frames, kStep);
  // The idle check and the empty in-use list must change together, or the object would be in both
  // lists or in neither.
  EXPECT_EQ(IsIdle(*a), c.returned);
  EXPECT_EQ(a->ObjectPool()->inUse.empty(), c.returned);
}

// The 2 s delay counts scaled time. At scale 1 a frame adds 0.5 s: 1.5 after three, 2.0 after
// four. At 0.5 it adds 0.25: 1.75 after seven, 2.0 after eight. At 0 nothing adds up, however many
// frames run.
INSTANTIATE_TEST_SUITE_P(Cases, DelayedDespawn,
                         testing::Values(DelayCase{"OneFrameEarly", 1.0f, 3, false},
                                         DelayCase{"OnTime", 1.0f, 4, true},
                                         DelayCase{"HalfSpeedEarly", 0.5f, 7, false},
                                         DelayCase{"HalfSpeedOnTime", 0.5f, 8, true},
                                         DelayCase{"FrozenAtTimeScaleZero", 0.0f, 100, false}),
                         [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST_F(PoolPack, ADelayedDespawnResumesWhenTheTimeScaleReturns) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  a->Despawn(2.0f);
  // Two frames use up 1.0 s of the delay. The 20 frozen frames add nothing, the next one makes 1.5
  // s and the last 2.0 s, so the elapsed part is kept through the pause.
  world.Run(2, kStep);
  world.Time().SetTimeScale(0.0f);
  world.Run(20, kStep);
  EXPECT_FALSE(IsIdle(*a));
  world.Time().SetTimeScale(1.0f);
  world.Run(1, kStep);
  EXPECT_FALSE(IsIdle(*a));
  world.Run(1, kStep);
  EXPECT_TRUE(IsIdle(*a));
}

TEST_F(PoolPack, AnImmediateDespawnCancelsTheDelayedOne) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  a->Despawn(2.0f);
  world.Run(1, kStep);
  a->Despawn();
  ObjectPool& pool = *a->ObjectPool();
  EXPECT_EQ(pool.Size(), 1);

  // Handed out again, it must not be taken back by the old timer.
  EXPECT_EQ(PoolableObject::Spawn(world, shot), a);
  // Eight frames are 4 s, well past the 1.5 s that were left, so a timer that had survived the
  // return would have taken the object by now.
  world.Run(8, kStep);
  EXPECT_TRUE(a->Object().ActiveSelf());
  EXPECT_EQ(pool.inUse.size(), 1u);
  EXPECT_EQ(pool.Size(), 0);
}

TEST_F(PoolPack, OfTwoDelayedDespawnsTheFirstToFireReturnsTheObjectAndStopsTheOther) {
  // Both orders end the same way, since the delays run side by side: a second call neither
  // replaces the first nor waits for it.
  struct Case {
    const char* name;
    float first;
    float second;
  } cases[] = {{"shorter first", 2.0f, 5.0f}, {"shorter second", 5.0f, 2.0f}};
  const engine::TemplateRef shot = Template("templates/shot");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PoolableObject* a = PoolableObject::Spawn(world, shot);
    a->Despawn(c.first);
    a->Despawn(c.second);
    world.Run(3, kStep);
    EXPECT_FALSE(IsIdle(*a));
    world.Run(1, kStep);
    ASSERT_TRUE(IsIdle(*a)) << "returned after 2 s";

    EXPECT_EQ(PoolableObject::Spawn(world, shot), a);
    // With the 2 s before the return this makes 6 s, so the 5 s delay would have ended inside this
    // run.
    world.Run(8, kStep);
    EXPECT_TRUE(a->Object().ActiveSelf()) << "the 5 s routine was stopped by the return";
    a->Despawn();
  }
}

TEST_F(PoolPack, DespawningWithoutAPoolLogsAndFallsBackToAPoolOfTheObjectsName) {
  engine::SceneObject& loose = world.CreateObject("Loose");
  loose.GetTransform().SetPosition(Vec3(3, 0, 0));
  // Added by hand instead of being spawned, so the object has no pool when Despawn is called.
  PoolableObject& obj = loose.AddComponent<PoolableObject>();
  obj.Despawn();

  ASSERT_EQ(sink->entries.size(), 1u);
  EXPECT_EQ(sink->entries[0].level, engine::LogLevel::Info);
  EXPECT_EQ(sink->entries[0].text, "Pelk.Pooling.PoolableObject pool doesn't work properly");
  EXPECT_EQ(sink->entries[0].context, "Loose");
  // The fallback pool is named after the object, Loose giving Loose pool, and is registered like
  // one made for a template.
  ObjectPool* pool = ObjectPool::Pool(world, "Loose pool");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(obj.ObjectPool(), pool);
  EXPECT_TRUE(IsIdle(obj));
  EXPECT_EQ(pool->Object().GetScene().Name(), "PoolScene");

  // The fallback pool hands the object out again, then copies it once none is idle.
  EXPECT_EQ(&pool->GetObject(Vec3(1, 1, 1), engine::IdentityQuat(), nullptr), &obj);
  // The call before emptied the idle list, so this one has to make a copy of the loose object,
  // which is itself in use at that moment.
  PoolableObject& copy = pool->GetObject(Vec3(0, 0, 9), engine::IdentityQuat(), nullptr);
  EXPECT_NE(&copy, &obj);
  EXPECT_EQ(copy.Object().Name(), "Loose");
  EXPECT_EQ(copy.ObjectPool(), pool);
  EXPECT_NEAR(copy.GetTransform().Position().z, 9.0f, 1e-4f);
  EXPECT_TRUE(copy.Object().ActiveSelf());
  EXPECT_EQ(sink->entries.size(), 1u) << "a pooled object despawns silently";
  copy.Despawn();
  EXPECT_EQ(sink->entries.size(), 1u);
}

// A pooled type the registry does not know cannot be copied with its pooled part.
class Unlisted : public PoolableObject {};

TEST_F(PoolPack, AFallbackPoolDoesNotKeepACopyWithoutItsPooledPart) {
  // PoolTypes doesn't register Unlisted, while the object itself can still be built and pooled in
  // code.
  PoolableObject& obj = world.CreateObject("Stray").AddComponent<Unlisted>();
  obj.Despawn();
  ObjectPool& pool = *obj.ObjectPool();
  EXPECT_EQ(&pool.GetObject(Vec3(0.0f), engine::IdentityQuat(), nullptr), &obj);
  try {
    pool.GetObject(Vec3(0.0f), engine::IdentityQuat(), nullptr);
    ADD_FAILURE() << "handed out a copy without a PoolableObject";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_NE(std::string(e.what()).find("has no PoolableObject"), std::string::npos) << e.what();
  }
  // The half copy goes away with the tick; counting before it could still find two objects named
  // Stray.
  world.Tick(0.02f);
  int strays = 0;
  for (const auto& o : world.AllObjects()) strays += o && o->Name() == "Stray";
  EXPECT_EQ(strays, 1) << "the half copy is destroyed";
  EXPECT_EQ(pool.inUse.size(), 1u);
}

TEST_F(PoolPack, AnObjectThatOutlivesItsPoolSceneFallsBackOnDespawn) {
  ASSERT_TRUE(library->LoadManifest());
  LoadGameScene();
  ObjectPool::Init(world);
  engine::SceneObject& keeper = world.CreateObject("Keeper");
  world.Scenes().SurviveLoads(keeper);
  const engine::TemplateRef shot = Template("templates/shot");
  // Under a parent that survives loads the object stays alive, while its pool sits in a scene that
  // the load removes.
  PoolProbe* a = PoolableObject::Spawn<PoolProbe>(world, shot, Vec3(0.0f), &keeper.GetTransform());

  LoadGameScene();
  // The object's pool reference gives null once the pool is dead, and that sends Despawn to the
  // fallback.
  ASSERT_EQ(a->ObjectPool(), nullptr) << "its pool went with the pool scene";
  a->Despawn();
  // The message carries the runtime type's name, PoolProbe here, not that of the base class.
  EXPECT_EQ(sink->Count(engine::LogLevel::Info, "Tests.PoolProbe pool doesn't work properly"), 1);
  EXPECT_TRUE(IsIdle(*a));
  EXPECT_EQ(a->ObjectPool()->Object().GetScene().Name(), "PoolScene");
}

TEST_F(PoolPack, AForgottenTemplatePoolIsFoundAgainThroughTheRegistry) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  ObjectPool* pool = a->ObjectPool();
  // Returned first, so that a would be reused if DestroyPool left the idle list as it was.
  a->Despawn();

  // What a user that releases its pool does: drop the lists, forget the pool on the template.
  pool->DestroyPool();
  PoolableObject::SetObjectPool(world, shot, nullptr);
  EXPECT_EQ(PoolableObject::ObjectPool(world, shot), nullptr);

  // With the cache cleared, the spawn falls back to the name in the registry, finds the old pool
  // and stores it on the template again.
  PoolableObject* b = PoolableObject::Spawn(world, shot);
  EXPECT_EQ(b->ObjectPool(), pool) << "still registered under its name";
  EXPECT_EQ(PoolableObject::ObjectPool(world, shot), pool);
  EXPECT_NE(b, a) << "the dropped list no longer offers the old object";
}

}  // namespace
}  // namespace Pelk::Pooling::test
