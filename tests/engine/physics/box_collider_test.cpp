/*
 * Checks how a BoxCollider turns its local center and size into a world shape, and how it answers
 * closest-point queries and bad sizes. The hierarchy fixture combines a parent's offset and scale
 * with a child's turn and uneven scale, so a step left out or applied in the wrong order shows in
 * the numbers.
 */
#include "engine/physics/box_collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {
namespace {

// The tolerance absorbs the rounding that a 90 degree turn leaves in float arithmetic.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A box on a turned, scaled child of a scaled parent: its center, axes and size in the world
// follow the whole hierarchy.
class BoxColliderInHierarchy : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({0, 0, 100});
    parent.GetTransform().SetLocalScale(Vec3(2.0f));
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalEulerAngles({0, 90, 0});
    child.GetTransform().SetLocalScale({1, 3, 1});
    box = &child.AddComponent<BoxCollider>();
    // The child sits at (2, 0, 100) after the parent's scale. Its local Z points along world X, so
    // this 0.5, doubled by the parent, moves the center 1 further to x = 3.
    box->SetCenter({0, 0, 0.5f});
    box->SetSize({1, 1, 2});
  }
  World world;
  BoxCollider* box = nullptr;
};

// In the world: center (3, 0, 100), reaching 2 along X (local Z), 3 along Y, 1 along Z (local X).
TEST_F(BoxColliderInHierarchy, ShapeFollowsRotationAndLossyScale) {
  const WorldShape shape = box->Shape();
  EXPECT_EQ(shape.kind, WorldShape::Kind::Box);
  ExpectNear(shape.center, {3, 0, 100});
  // Half extents stay in the box's own axis order: half of (1, 1, 2) times (1, 3, 1) times 2.
  ExpectNear(shape.halfExtents, {1, 3, 2});
  const Aabb bounds = BoundsOf(shape);
  ExpectNear(bounds.min, {1, -3, 99});
  ExpectNear(bounds.max, {5, 3, 101});
  EXPECT_FALSE(shape.aligned);  // turned: tested through its axes
  box->GetTransform().SetLocalEulerAngles({0, 0, 0});
  EXPECT_TRUE(box->Shape().aligned);
}

TEST_F(BoxColliderInHierarchy, ClosestPointInsideAndOutside) {
  const struct {
    const char* name;
    Vec3 point;
    Vec3 closest;
  } cases[] = {
      {"inside", {4, 2, 100.5f}, {4, 2, 100.5f}},
      {"beside the far X face", {10, 0, 100}, {5, 0, 100}},
      {"beyond the Z face", {3, 0, 110}, {3, 0, 101}},
      {"beyond a corner", {-10, 10, 90}, {1, 3, 99}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(box->ClosestPoint(c.point), c.closest);
  }
}

TEST(BoxCollider, RejectsANegativeOrNonFiniteSize) {
  World world;
  BoxCollider& box = world.CreateObject("box").AddComponent<BoxCollider>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Vec3& size : {Vec3(1, -0.5f, 1), Vec3(nan, 1, 1), Vec3(1, 1, std::numeric_limits<float>::infinity())}) {
    EXPECT_THROW(box.SetSize(size), std::invalid_argument);
    // A rejected size leaves the default in place, so the check must come before the assignment.
    EXPECT_EQ(box.Size(), Vec3(1.0f));
  }
  // Zero is a valid size; only values below it are refused.
  box.SetSize({0, 2, 3});
  EXPECT_EQ(box.Size(), Vec3(0, 2, 3));
}

}  // namespace
}  // namespace engine
