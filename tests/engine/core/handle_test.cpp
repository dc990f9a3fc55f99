/*
 * Checks that handles report a missing target instead of giving out a stale pointer. The tests
 * follow a handle from never being set, through the destruction of its target, to a new component
 * taking over the same memory. They also cover conversion between handle types, checked casts and
 * equality, which must keep telling targets apart after they are gone.
 */
#include "engine/core/handle.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/world.h"

namespace engine {
namespace {

class Shape : public Component {};
// Circle and Square are siblings, so a cast from one to the other compiles but must fail at run
// time.
class Circle : public Shape {};
class Square : public Shape {};

TEST(Handle, AHandleNeverSetIsMissingAndReadingThroughItThrows) {
  const Handle<Shape> empty;
  const Handle<Shape> null(nullptr);
  for (const Handle<Shape>& h : {empty, null}) {
    EXPECT_TRUE(h.IsMissing());
    EXPECT_TRUE(IsMissing(h));
    EXPECT_FALSE(h);
    EXPECT_EQ(h.Lock(), nullptr);
    EXPECT_THROW(h.Get(), MissingReferenceError);
    EXPECT_THROW(h->Enabled(), MissingReferenceError);
  }
}

TEST(Handle, EveryHandleToADestroyedTargetIsMissingAfterTheEndOfTheFrame) {
  World world;
  SceneObject& object = world.CreateObject("Object");
  SceneObject& child = world.CreateObject("Child", &object.GetTransform());
  Circle& circle = child.AddComponent<Circle>();
  const Handle<SceneObject> toObject(object);
  const Handle<Circle> toCircle(circle);
  // Handles of base types and copies are made while the target lives, so the test covers handles
  // that share a target but not a static type.
  const Handle<Shape> asShape(toCircle);
  const Handle<Component> asComponent(circle);
  const Handle<Circle> copy = toCircle;
  EXPECT_EQ(&asShape.Get(), &circle);
  EXPECT_EQ(toCircle.Lock(), &circle);

  // Destroying the parent must also reach the circle, which sits on the child.
  world.Destroy(object);
  EXPECT_FALSE(toCircle.IsMissing()) << "alive until the end of the frame";
  world.Tick(0.1f);
  EXPECT_TRUE(toObject.IsMissing());
  // Converting a handle whose target is already gone must work too and give another missing
  // handle.
  for (const Handle<Shape>& h : {Handle<Shape>(toCircle), asShape, Handle<Shape>(copy)}) {
    EXPECT_TRUE(h.IsMissing());
    EXPECT_EQ(h.Lock(), nullptr);
    EXPECT_THROW(h.Get(), MissingReferenceError);
  }
  EXPECT_TRUE(asComponent.IsMissing());
  // Address still gives the old pointer, for comparison only; reading goes through Lock or Get,
  // which refuse it.
  EXPECT_EQ(toCircle.Address(), &circle) << "identity survives for removal from lists";
  // The exception is caught by hand because its text matters: it must mention destruction.
  try {
    toObject.Get();
    ADD_FAILURE() << "read through a destroyed object";
  } catch (const MissingReferenceError& e) {
    EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
  }
}

TEST(Handle, CastChecksTheDynamicTypeAndResetClears) {
  World world;
  SceneObject& object = world.CreateObject("Object");
  Handle<Component> h(object.AddComponent<Circle>());
  EXPECT_FALSE(h.Cast<Circle>().IsMissing());
  EXPECT_FALSE(h.Cast<Shape>().IsMissing());
  EXPECT_TRUE(h.Cast<Square>().IsMissing());
  // Handles of different static types compare equal when they refer to the same target.
  EXPECT_TRUE(h == h.Cast<Circle>());
  h.Reset();
  EXPECT_TRUE(h.IsMissing());
  // Casting an empty handle gives an empty handle and does not throw.
  EXPECT_TRUE(h.Cast<Circle>().IsMissing());
}

// Always built in the same storage, so each one takes the memory of the one before it.
class Reused : public Component {
 public:
  // The static slot holds one object, so at most one Reused may be alive at a time. The size check
  // would notice a derived class that needs more room.
  static void* operator new(std::size_t size) {
    alignas(Reused) static unsigned char slot[sizeof(Reused)];
    EXPECT_EQ(size, sizeof(slot));
    return slot;
  }
  // The slot is static storage and must not be passed to the heap, so there is nothing to release.
  static void operator delete(void*) {}
};

TEST(Handle, IdentitySurvivesTheReuseOfATargetsMemory) {
  World world;
  SceneObject& first = world.CreateObject("First");
  const Handle<Component> old(first.AddComponent<Reused>());
  const Handle<Component> oldCopy = old;
  // Destroys at once, without waiting for the end of the frame, so the slot is free before the
  // next component is built in it.
  world.DestroyImmediate(first);
  Reused& next = world.CreateObject("Next").AddComponent<Reused>();
  // If the addresses differed, the comparisons below would pass without testing anything.
  ASSERT_EQ(old.Address(), &next) << "the test needs the memory reused";
  const Handle<Component> now(next);

  EXPECT_TRUE(old.IsMissing());
  EXPECT_FALSE(now.IsMissing());
  // Both handles hold the same address, so equality has to rest on more than the pointer.
  EXPECT_FALSE(old == now);
  // The same holds against a raw pointer: the old handle does not match the newcomer at its
  // address.
  EXPECT_FALSE(old == &next);
  EXPECT_TRUE(old == oldCopy) << "a destroyed target is still itself";
  EXPECT_TRUE(now == &next);
  EXPECT_EQ(old.Lock(), nullptr);
}

}  // namespace
}  // namespace engine
