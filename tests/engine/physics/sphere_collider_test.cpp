/*
 * Checks that a sphere collider turns its local centre and radius, through the object hierarchy,
 * into the world-space shape that its closest-point query answers from, and that it refuses bad
 * radii without changing state.
 */
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SphereCollider, RadiusScalesByTheLargestAbsoluteAxisOfTheLossyScale) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  parent.GetTransform().SetLocalScale({1, -1.5f, 1});
  SceneObject& ball = world.CreateObject("ball", &parent.GetTransform());
  ball.GetTransform().SetLocalPosition({10, 0, 0});
  ball.GetTransform().SetLocalScale({0.5f, 2, 1});
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  sphere.SetCenter({0, 1, 0});
  sphere.SetRadius(0.5f);

  // The two local scales multiply to (0.5, -3, 1), so the radius becomes 0.5 * 3 = 1.5. The centre
  // goes through the ball to (10, 2, 0), then through the parent's -1.5 on Y to (10, -3, 0).
  const WorldShape shape = sphere.Shape();
  EXPECT_EQ(shape.kind, WorldShape::Kind::Sphere);
  ExpectNear(shape.center, {10, -3, 0});
  EXPECT_NEAR(shape.radius, 1.5f, 1e-6f);

  const struct {
    const char* name;
    Vec3 point;
    Vec3 closest;
  } cases[] = {
      {"inside", {10.5f, -2.5f, 0.5f}, {10.5f, -2.5f, 0.5f}},
      {"outside along X", {20, -3, 0}, {11.5f, -3, 0}},
      {"outside below", {10, -13, 0}, {10, -4.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(sphere.ClosestPoint(c.point), c.closest);
  }
}

TEST(SphereCollider, RejectsANegativeOrNonFiniteRadius) {
  World world;
  SphereCollider& sphere = world.CreateObject("ball").AddComponent<SphereCollider>();
  // Each throw must leave the collider's initial 0.5 in place, so validation has to come before
  // the assignment.
  for (const float radius : {-0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(sphere.SetRadius(radius), std::invalid_argument);
    EXPECT_EQ(sphere.Radius(), 0.5f);
  }
}

}  // namespace
}  // namespace engine
