// The pools of one world: the registry and pool scene, reuse order, parents, capacity, the
// class-wide returns and drops, and what a scene load leaves behind.
#include "game/pooling/object_pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "game/pooling/poolable_object.h"
#include "tests/game/pooling/pool_pack.h"

namespace Pelk::Pooling::test {
namespace {

using engine::Quat;
using engine::Vec3;

// Locks the handles in list order and drops none, so a comparison with an expected vector checks
// order and length as well as membership.
std::vector<PoolableObject*> Live(const std::vector<engine::Handle<PoolableObject>>& list) {
  std::vector<PoolableObject*> out;
  for (const auto& h : list) out.push_back(h.Lock());
  return out;
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A quaternion and its negation describe the same rotation, so the dot product of two unit
// quaternions is compared by its absolute value: 1 means equal, whichever sign came back.
void ExpectSameRotation(const Quat& actual, const Quat& expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

TEST_F(PoolPack, TheFirstSpawnMakesThePoolSceneThePoolAndOneInstance) {
  const engine::TemplateRef shot = Template("templates/shot");
  ASSERT_EQ(world.Scenes().FindScene("PoolScene"), nullptr);

  PoolProbe* a = PoolableObject::Spawn<PoolProbe>(world, shot);
  ASSERT_NE(a, nullptr);

  engine::Scene* poolScene = world.Scenes().FindScene("PoolScene");
  ASSERT_NE(poolScene, nullptr);
  ASSERT_EQ(poolScene->Roots().size(), 1u);
  engine::SceneObject& holder = *poolScene->Roots().front();
  EXPECT_EQ(holder.Name(), "Shot pool");
  ObjectPool* pool = holder.GetComponent<ObjectPool>();
  ASSERT_NE(pool, nullptr);
  // The pool can be reached by name, by template and from the object itself. The three must agree,
  // or a spawn and a return would work on different lists.
  EXPECT_EQ(ObjectPool::Pool(world, "Shot pool"), pool);
  EXPECT_EQ(PoolableObject::ObjectPool(world, shot), pool) << "cached on the template";
  EXPECT_EQ(a->ObjectPool(), pool);
  // objectToSpawn is a variant, and std::get throws when it holds another alternative, so the kind
  // is asserted first.
  ASSERT_TRUE(std::holds_alternative<engine::TemplateRef>(pool->objectToSpawn));
  EXPECT_EQ(std::get<engine::TemplateRef>(pool->objectToSpawn), shot);

  EXPECT_EQ(a->GetTransform().Parent(), &holder.GetTransform());
  EXPECT_EQ(&a->Object().GetScene(), poolScene);
  EXPECT_TRUE(a->Object().ActiveInHierarchy());
  EXPECT_EQ(Live(pool->inUse), (std::vector<PoolableObject*>{a}));
  EXPECT_EQ(pool->Size(), 0);
  EXPECT_EQ(LiveProbes(), 1);
  EXPECT_EQ(Journal().spawns, 1);
}

TEST_F(PoolPack, ReuseTakesTheLastReturnedObjectAndGrowsWhenNoneIsIdle) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolProbe* a = PoolableObject::Spawn<PoolProbe>(world, shot, Vec3(1, 0, 0));
  PoolProbe* b = PoolableObject::Spawn<PoolProbe>(world, shot, Vec3(2, 0, 0));
  ASSERT_TRUE(a && b && a != b);
  ObjectPool& pool = *a->ObjectPool();

  a->Despawn();
  const Quat turned = engine::QuatFromEuler(Vec3(0, 90, 0));
  PoolProbe* c = PoolableObject::Spawn<PoolProbe>(world, shot, Vec3(0, 0, 7), turned);
  EXPECT_EQ(c, a) << "the returned object is reused";
  ExpectNear(c->GetTransform().Position(), Vec3(0, 0, 7));
  ExpectSameRotation(c->GetTransform().Rotation(), turned);
  EXPECT_TRUE(c->Object().ActiveSelf());
  // spawnsHere belongs to the instance, so 2 proves that the same object ran OnSpawn twice; a
  // fresh one would stand at 1.
  EXPECT_EQ(a->spawnsHere, 2) << "activated again";
  EXPECT_EQ(LiveProbes(), 2);

  PoolProbe* d = PoolableObject::Spawn<PoolProbe>(world, shot);
  EXPECT_TRUE(d && d != a && d != b) << "nothing idle: a new instance";
  EXPECT_EQ(LiveProbes(), 3);
  // A return takes the object out of inUse and a reuse appends it: [a, b] becomes [b], then [b,
  // a], and d makes it [b, a, d].
  EXPECT_EQ(Live(pool.inUse), (std::vector<PoolableObject*>{b, a, d}));

  // Last returned, first reused.
  b->Despawn();
  d->Despawn();
  // Returns append to the idle list and spawns take from its back, so [b, d] yields d, then b, and
  // no probe is added to the three.
  EXPECT_EQ(Live(pool.objects), (std::vector<PoolableObject*>{b, d}));
  EXPECT_EQ(PoolableObject::Spawn<PoolProbe>(world, shot), d);
  EXPECT_EQ(PoolableObject::Spawn<PoolProbe>(world, shot), b);
  EXPECT_EQ(LiveProbes(), 3);
}

TEST_F(PoolPack, ObjectsSitUnderTheirParentWhileInUseAndUnderThePoolWhenIdle) {
  const engine::TemplateRef shot = Template("templates/shot");
  engine::SceneObject& holder = world.CreateObject("Holder");
  holder.GetTransform().SetPosition(Vec3(10, 0, 0));
  struct Case {
    const char* name;
    bool reuse;
    engine::Transform* parent;
  } cases[] = {
      {"new, no parent", false, nullptr},
      {"new, with parent", false, &holder.GetTransform()},
      {"reused, no parent", true, nullptr},
      {"reused, with parent", true, &holder.GetTransform()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectPool& pool = ObjectPool::Pool(world, shot);
    if (c.reuse) pool.SetCapacity(1);
    const int before = LiveProbes();
    PoolableObject* obj = PoolableObject::Spawn(world, shot, Vec3(0, 2, 0), c.parent);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(LiveProbes(), c.reuse ? before : before + 1);
    engine::Transform& poolTransform = pool.GetTransform();
    EXPECT_EQ(obj->GetTransform().Parent(), c.parent ? c.parent : &poolTransform);
    EXPECT_EQ(&obj->Object().GetScene(), c.parent ? &holder.GetScene() : &pool.Object().GetScene());
    // The position is a world position even under a parent. The holder stands at x = 10, so a
    // local reading would put the object at (10, 2, 0) instead of (0, 2, 0).
    ExpectNear(obj->GetTransform().Position(), Vec3(0, 2, 0));
    EXPECT_TRUE(obj->Object().ActiveInHierarchy());

    obj->Despawn();
    // The return also takes the object back from a foreign parent; left under the holder, it would
    // die with it while idle.
    EXPECT_EQ(obj->GetTransform().Parent(), &poolTransform);
    EXPECT_FALSE(obj->Object().ActiveSelf());
    EXPECT_TRUE(pool.inUse.empty());
    EXPECT_EQ(Live(pool.objects).back(), obj);
    // Leave nothing idle for the next case.
    pool.DestroyPool();
  }
}

// The registry finds a pool by a name made from the template's object, here Shot pool, so a second
// template of that name gets the pool the first one made.
TEST_F(PoolPack, TemplatesSharingANameShareThePoolOfTheFirstOne) {
  const engine::TemplateRef shot = Template("templates/shot");
  const engine::TemplateRef twin = Template("templates/shot_twin");
  PoolableObject* first = PoolableObject::Spawn(world, shot);
  PoolableObject* second = PoolableObject::Spawn(world, twin);
  ASSERT_TRUE(first && second && first != second);
  EXPECT_EQ(first->ObjectPool(), second->ObjectPool());
  EXPECT_EQ(&ObjectPool::Pool(world, twin), first->ObjectPool());
  // The type and the two child lookups tell which template the second object came from: Trail is
  // present and Twin is not, although the twin was asked for.
  EXPECT_NE(dynamic_cast<PoolProbe*>(second), nullptr) << "built from the template that made the pool";
  EXPECT_NE(second->GetTransform().Find("Trail"), nullptr);
  EXPECT_EQ(second->GetTransform().Find("Twin"), nullptr);
}

// One SetCapacity call after an earlier one: before prepares the pool, set is the call under test,
// and warnings counts what that second call alone may log.
struct CapacityCase {
  const char* name;
  int before;
  int set;
  int sizeAfter;
  int warnings;
};

void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class PoolCapacity : public PoolPack, public testing::WithParamInterface<CapacityCase> {};

TEST_P(PoolCapacity, PrewarmsIdleObjectsWarnsAbove30AndNeverShrinks) {
  const CapacityCase c = GetParam();
  const engine::TemplateRef shot = Template("templates/shot");
  ObjectPool& pool = ObjectPool::Pool(world, shot);
  pool.SetCapacity(c.before);
  const int warningsBefore = sink->Count(engine::LogLevel::Warning);

  pool.SetCapacity(c.set);
  EXPECT_EQ(pool.Size(), c.sizeAfter);
  EXPECT_EQ(pool.Capacity(), c.sizeAfter);
  // With nothing handed out, the live probes are exactly the idle ones. Going from 2 to 5 must add
  // 3; building a full set again would leave 7.
  EXPECT_EQ(LiveProbes(), c.sizeAfter) << "only the missing ones are made";
  // The difference covers the second call only, while the count by text below covers the whole
  // test and so also shows that the first call gave no such warning.
  EXPECT_EQ(sink->Count(engine::LogLevel::Warning) - warningsBefore, c.warnings);
  EXPECT_EQ(sink->Count(engine::LogLevel::Warning, "setting pool capacity higher than 30 is not recommended"),
            c.warnings);
  for (PoolableObject* idle : Live(pool.objects)) {
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->Object().ActiveSelf());
    EXPECT_EQ(idle->GetTransform().Parent(), &pool.GetTransform());
    EXPECT_EQ(idle->ObjectPool(), &pool);
  }
  EXPECT_TRUE(pool.inUse.empty());

  // A spawn now takes the last idle object and makes nothing.
  PoolableObject* last = pool.objects.back().Lock();
  EXPECT_EQ(PoolableObject::Spawn(world, shot), last);
  EXPECT_EQ(LiveProbes(), c.sizeAfter);
}

// The limit lies between 30, which is silent, and 31, which warns once. The last case asks for 3
// with 5 idle and keeps all 5. The generator turns each name into part of the test's name, so
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PoolCapacity,
                         testing::Values(CapacityCase{"ThirtyIsQuiet", 0, 30, 30, 0},
                                         CapacityCase{"ThirtyOneWarns", 0, 31, 31, 1},
                                         CapacityCase{"TopsUpTheMissingOnes", 2, 5, 5, 0},
                                         CapacityCase{"EqualMakesNothing", 5, 5, 5, 0},
                                         CapacityCase{"LowerNeverShrinks", 5, 3, 5, 0}),
                         [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

TEST_F(PoolPack, DisablingAllPoolsReturnsEveryObjectInUseFirstHandedOutFirst) {
  const engine::TemplateRef shot = Template("templates/shot");
  const engine::TemplateRef spark = Template("templates/spark");
  engine::SceneObject& holder = world.CreateObject("Holder");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  PoolableObject::Spawn(world, shot, Vec3(0.0f), &holder.GetTransform());
  PoolableObject* b = PoolableObject::Spawn(world, shot);
  PoolableObject* s = PoolableObject::Spawn(world, spark);
  ObjectPool& shots = *a->ObjectPool();
  ObjectPool& sparks = *s->ObjectPool();
  // An object in use can die with a parent of its own; its entry must not stop the returns.
  world.Destroy(holder);
  // The tick lets the destruction take effect, so that entry 1 of inUse is dead by the time the
  // returns run.
  world.Tick(0.02f);
  ASSERT_TRUE(shots.inUse[1].IsMissing());

  ObjectPool::DisableAllPools(world);
  EXPECT_TRUE(shots.inUse.empty());
  EXPECT_TRUE(sparks.inUse.empty());
  // From [a, dead, b] the idle list becomes [a, b]: the returns follow hand-out order, the dead
  // entry isn't carried over, and b would be the next one reused.
  EXPECT_EQ(Live(shots.objects), (std::vector<PoolableObject*>{a, b}));
  EXPECT_EQ(Live(sparks.objects), (std::vector<PoolableObject*>{s}));
  for (PoolableObject* obj : {a, b, s}) EXPECT_FALSE(obj->Object().ActiveSelf());
}

TEST_F(PoolPack, WithoutARegistryTheClassWideDropsAndReturnsDoNothing) {
  ObjectPool::DisableAllPools(world);
  ObjectPool::DestroyAllPools(world);
  EXPECT_EQ(world.Scenes().FindScene("PoolScene"), nullptr) << "neither makes a registry";
}

TEST_F(PoolPack, DestroyingAllPoolsDropsTheirListsAndTheRegistryButNoObject) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  PoolableObject* b = PoolableObject::Spawn(world, shot);
  b->Despawn();
  ObjectPool* pool = a->ObjectPool();

  ObjectPool::DestroyAllPools(world);
  ASSERT_NE(a->ObjectPool(), nullptr) << "the pool's object stays";
  EXPECT_TRUE(pool->objects.empty());
  EXPECT_TRUE(pool->inUse.empty());
  EXPECT_EQ(LiveProbes(), 2);
  // With the registry gone, this lookup makes a new one and with it a second PoolScene next to the
  // old, so the scene count below has to come after it.
  EXPECT_EQ(ObjectPool::Pool(world, "Shot pool"), nullptr) << "a fresh, empty registry";
  EXPECT_EQ(ScenesNamed("PoolScene"), 2) << "the lookup ran Init";
}

TEST_F(PoolPack, InitForgetsThePoolsWithoutDestroyingThem) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  ObjectPool* old = a->ObjectPool();

  ObjectPool::Init(world);
  EXPECT_EQ(ScenesNamed("PoolScene"), 2);
  EXPECT_EQ(ObjectPool::Pool(world, "Shot pool"), nullptr);
  EXPECT_EQ(a->ObjectPool(), old) << "forgotten, not destroyed";
  // The template's cached pool is still live, so it keeps serving the template.
  EXPECT_EQ(PoolableObject::Spawn(world, shot)->ObjectPool(), old);
}

TEST_F(PoolPack, AFreshPoolOfAForgottenNameGoesIntoTheNewPoolScene) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject::Spawn(world, shot);
  ObjectPool::Init(world, "Pools");
  // Clears the template's cached pool as well. The cache is asked before the registry, so
  // otherwise the spawn below would go on using the old pool.
  PoolableObject::SetObjectPool(world, shot, nullptr);

  ObjectPool& fresh = *PoolableObject::Spawn(world, shot)->ObjectPool();
  ASSERT_NE(world.Scenes().FindScene("Pools"), nullptr);
  EXPECT_EQ(&fresh.Object().GetScene(), world.Scenes().FindScene("Pools"));
  EXPECT_EQ(ObjectPool::Pool(world, "Shot pool"), &fresh);
}

TEST_F(PoolPack, ASceneLoadTakesThePoolsWithItAndLeavesNoEntryBehind) {
  ASSERT_TRUE(library->LoadManifest());
  LoadGameScene();
  ObjectPool::Init(world);
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  PoolableObject::Spawn(world, shot)->Despawn();
  // A handle can report that its target is gone; a raw pointer couldn't be tested after the load
  // destroys the pool.
  engine::Handle<ObjectPool> pool(a->ObjectPool());

  LoadGameScene();
  EXPECT_TRUE(pool.IsMissing()) << "the pool scene was unloaded";
  EXPECT_EQ(LiveProbes(), 0);
  // OnDespawn runs at destruction, so the object in use and the idle one add one each; the earlier
  // return added none.
  EXPECT_EQ(Journal().despawns, 2) << "in use and idle alike";
  // Checked before the lookup by name, which can itself make a registry and a pool scene.
  EXPECT_EQ(ScenesNamed("PoolScene"), 0);
  EXPECT_EQ(ObjectPool::Pool(world, "Shot pool"), nullptr);
  EXPECT_EQ(PoolableObject::ObjectPool(world, shot), nullptr);

  // A spawn before the session's Init gets a pool scene of its own rather than a stale one.
  PoolableObject* early = PoolableObject::Spawn(world, shot);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(ScenesNamed("PoolScene"), 1);
  EXPECT_EQ(early->Object().GetScene().Name(), "PoolScene");
  EXPECT_EQ(ObjectPool::Pool(world, "Shot pool"), early->ObjectPool());

  // The next session starts as the design says: Init, then spawns fill the new pool scene.
  LoadGameScene();
  ObjectPool::Init(world);
  PoolableObject* later = PoolableObject::Spawn(world, shot);
  // One scene, not two: the load removed the one the early spawn made, and Init added its own.
  EXPECT_EQ(ScenesNamed("PoolScene"), 1);
  EXPECT_EQ(&later->Object().GetScene(), world.Scenes().FindScene("PoolScene"));
  EXPECT_EQ(LiveProbes(), 1);
}

TEST_F(PoolPack, ReturningAnIdleObjectAgainListsItOnce) {
  const engine::TemplateRef shot = Template("templates/shot");
  PoolableObject* a = PoolableObject::Spawn(world, shot);
  ObjectPool& pool = *a->ObjectPool();
  a->Despawn();
  a->Despawn();
  pool.ReturnObject(*a);
  // A duplicate entry would let two spawns take the same object from the list, so three returns
  // must leave one entry.
  EXPECT_EQ(pool.Size(), 1);

  PoolableObject* first = PoolableObject::Spawn(world, shot);
  PoolableObject* second = PoolableObject::Spawn(world, shot);
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a) << "one object is never handed out twice";
}

TEST_F(PoolPack, AnIdleObjectThatSomeoneDestroyedIsSkipped) {
  const engine::TemplateRef shot = Template("templates/shot");
  ObjectPool& pool = ObjectPool::Pool(world, shot);
  pool.SetCapacity(2);
  PoolableObject* kept = pool.objects[0].Lock();
  // Destroys the entry at the back, the one a spawn tries first, so the spawn has to drop it and
  // go on to objects[0].
  world.Destroy(pool.objects[1]->Object());
  world.Tick(0.02f);
  EXPECT_EQ(PoolableObject::Spawn(world, shot), kept);
  // Zero shows that the dead entry was removed too, not just stepped over.
  EXPECT_EQ(pool.Size(), 0);
}

TEST_F(PoolPack, ATemplateWithoutAPoolableRootIsRefusedBeforeAnythingIsMade) {
  const engine::TemplateRef plain = Template("templates/plain");
  // Caught by hand rather than with EXPECT_THROW because the message is examined as well: it has
  // to name the template.
  try {
    PoolableObject::Spawn(world, plain);
    ADD_FAILURE() << "spawned from a template without a PoolableObject";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_NE(std::string(e.what()).find("templates/plain"), std::string::npos) << e.what();
  }
  // The root is checked ahead of any pool work, so the failed spawn leaves no pool scene and no
  // half-built Plain object.
  EXPECT_EQ(world.Scenes().FindScene("PoolScene"), nullptr);
  for (const auto& obj : world.AllObjects()) EXPECT_TRUE(!obj || obj->Name() != "Plain");
  EXPECT_THROW(PoolableObject::Spawn(world, engine::TemplateRef()), engine::MissingReferenceError);
}

}  // namespace
}  // namespace Pelk::Pooling::test
