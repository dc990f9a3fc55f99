/*
 * Pins down the three world-space shape queries: overlap, bounds and closest point. Shapes come
 * from the hand-written builders, so no world or collider is involved and a failure points at the
 * geometry itself. Overlap and closest point run from tables of named cases with answers worked
 * out by hand, while the bounds are compared with the eight corners of a turned box.
 */
#include "engine/physics/world_shape.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/shape_builders.h"

namespace engine {
namespace {

using test::Box;
using test::Sphere;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct OverlapCase {
  const char* name;
  WorldShape a;
  WorldShape b;
  bool overlaps;
};

TEST(WorldShape, OverlapsInEitherOrderAsTheGeometrySays) {
  const Vec3 unitHalf(1.0f);
  // Near misses and near hits come in pairs around the exact limit. From (1.5, 1.5, 1.5) the box
  // corner (1, 1, 1) is sqrt(0.75), about 0.866, away, so radius 0.8 misses and 0.87 hits. Exact
  // touching counts as overlap.
  const OverlapCase cases[] = {
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({0, 0, 2}, 1), true},
      {"sphere inside a box", Sphere({0.5f, -0.2f, 0.1f}, 0.1f), Box({0, 0, 0}, unitHalf), true},
      {"sphere near a box face", Sphere({0, 1.5f, 0}, 0.49f), Box({0, 0, 0}, unitHalf), false},
      {"sphere dipping into a box face", Sphere({0, 1.5f, 0}, 0.51f), Box({0, 0, 0}, unitHalf), true},
      // Off the corner along the diagonal: inside the box's bounds in every axis, yet apart.
      {"sphere off a box corner", Sphere({1.5f, 1.5f, 1.5f}, 0.8f), Box({0, 0, 0}, unitHalf), false},
      {"sphere touching a box corner", Sphere({1.5f, 1.5f, 1.5f}, 0.87f), Box({0, 0, 0}, unitHalf), true},
      // A box turned 45 degrees about Y reaches sqrt(2) along X, its bounds reach further in Z.
      {"sphere in a turned box's bounds only", Sphere({1.2f, 0, 1.2f}, 0.1f), Box({0, 0, 0}, unitHalf, {0, 45, 0}),
       false},
      {"sphere at a turned box's corner", Sphere({1.35f, 0, 0}, 0.1f), Box({0, 0, 0}, unitHalf, {0, 45, 0}), true},
      {"boxes apart on a face axis", Box({0, 0, 0}, unitHalf), Box({2.1f, 0, 0}, unitHalf), false},
      {"boxes sharing a face", Box({0, 0, 0}, unitHalf), Box({2, 0, 0}, unitHalf), true},
      // Only the cross product of two edges separates these; face axes alone would say they meet.
      {"boxes apart on an edge-edge axis", Box({0, 0, 0}, unitHalf), Box({2.5f, 0, 2.5f}, unitHalf, {45, 45, 0}),
       false},
      {"turned boxes overlapping", Box({0, 0, 0}, unitHalf), Box({1.5f, 0, 1.5f}, unitHalf, {45, 45, 0}), true},
      {"thin turned box across a box", Box({0, 0, 0}, {0.1f, 0.1f, 5}), Box({0, 0, 0}, {5, 0.1f, 0.1f}, {0, 30, 0}),
       true},
  };
  // Unturned boxes also take the shortcut colliders mark them for, with the same answers.
  const auto aligned = [](WorldShape s) {
    // The comparison with the identity is exact, so any turned box keeps the general path, as does
    // a sphere. In a pair with one turned box, only the other one is marked.
    s.aligned = s.kind == WorldShape::Kind::Box && s.axes == glm::mat3(1.0f);
    return s;
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
    EXPECT_EQ(Overlaps(aligned(c.a), aligned(c.b)), c.overlaps);
    EXPECT_EQ(Overlaps(aligned(c.b), aligned(c.a)), c.overlaps);
  }
}

// The box is turned about all three axes and moved off the origin, so a mixed-up axis or a
// forgotten centre shows.
TEST(WorldShape, BoundsOfATurnedBoxEncloseItsCorners) {
  const WorldShape box = Box({10, 0, -3}, {1, 2, 3}, {20, 35, 50});
  const Aabb bounds = BoundsOf(box);
  // Largest distance from the centre to a corner along each world axis, gathered to prove the
  // bounds are no bigger than needed.
  float reach[3] = {0, 0, 0};
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the index choose the signs of X, Y and Z: corner 5 is (1, -2, 3).
    const Vec3 local((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 2.0f : -2.0f, (corner & 4) ? 3.0f : -3.0f);
    const Vec3 world = box.center + box.axes * local;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(world[i], bounds.min[i] - 1e-5f);
      EXPECT_LE(world[i], bounds.max[i] + 1e-5f);
      reach[i] = std::max(reach[i], std::abs(world[i] - box.center[i]));
    }
  }
  // Tight: some corner reaches each face of the bounds.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(reach[i], bounds.max[i] - box.center[i], 1e-5f);
}

struct ClosestCase {
  const char* name;
  WorldShape shape;
  Vec3 point;
  Vec3 closest;
};

TEST(WorldShape, ClosestPointIsThePointInsideAndOnTheSurfaceOutside) {
  const WorldShape turned = Box({0, 0, 0}, {1, 1, 1}, {0, 90, 0});
  // Outside a box the answer is the point clamped in the box's own axes: (5, -5, 5) against half
  // extents (1, 2, 3) gives (1, -2, 3). Turned by 45 degrees, the unit box has an edge at sqrt(2)
  // on X and a face at distance 1 along the X-Z diagonal, which is 0.7071 on each axis.
  const ClosestCase cases[] = {
      {"inside a sphere", Sphere({1, 2, 3}, 2), {1.5f, 2.5f, 3.1f}, {1.5f, 2.5f, 3.1f}},
      {"outside a sphere", Sphere({1, 2, 3}, 2), {1, 2, 13}, {1, 2, 5}},
      {"inside a box", Box({0, 0, 0}, {1, 2, 3}), {0.3f, -1.9f, 2.9f}, {0.3f, -1.9f, 2.9f}},
      {"beside a box face", Box({0, 0, 0}, {1, 2, 3}), {5, 1, 1}, {1, 1, 1}},
      {"beyond a box corner", Box({0, 0, 0}, {1, 2, 3}), {5, -5, 5}, {1, -2, 3}},
      {"beside a turned box", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), {5, 0, 0}, {std::sqrt(2.0f), 0, 0}},
      {"beyond a turned box's face", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), {3, 0, 3}, {0.70710678f, 0, 0.70710678f}},
      {"beside a box turned a quarter", turned, {0, 0, 7}, {0, 0, 1}},
  };
  for (const ClosestCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(ClosestPointOn(c.shape, c.point), c.closest);
  }
  // Exactly the point, not a rebuilt copy of it.
  const Vec3 inside(0.1234567f, -0.7654321f, 0.3333333f);
  // The offset is about 0.84 long, less than the half extent 1, so the point is inside however the
  // box is turned. Rotating it into the box and back would round the last bits and fail this exact
  // comparison.
  EXPECT_EQ(ClosestPointOn(Box({5, 5, 5}, {1, 1, 1}, {10, 20, 30}), inside + Vec3(5)), inside + Vec3(5));
}

}  // namespace
}  // namespace engine
