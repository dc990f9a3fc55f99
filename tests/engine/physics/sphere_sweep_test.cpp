#include "engine/physics/sphere_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/engine/physics/shape_builders.h"

namespace engine {
namespace {

using test::Box;
using test::Sphere;

struct SweepCase {
  const char* name;
  Vec3 origin;
  float radius;
  WorldShape target;
  std::optional<float> distance;
};

TEST(SphereSweep, FirstContactWithFacesEdgesCornersAndSpheres) {
  const Vec3 forward(0, 0, 1);
  const WorldShape block = Box({0, 0, 10}, {1, 1, 1});
  const SweepCase cases[] = {
      {"sphere head on", {0, 0, 0}, 0.5f, Sphere({0, 0, 10}, 1), 8.5f},
      {"sphere grazed off centre", {0.9f, 0, 0}, 0.5f, Sphere({0, 0, 10}, 1), 10.0f - std::sqrt(1.5f * 1.5f - 0.81f)},
      {"sphere passed by", {1.6f, 0, 0}, 0.5f, Sphere({0, 0, 10}, 1), std::nullopt},
      {"sphere behind", {0, 0, 20}, 0.5f, Sphere({0, 0, 10}, 1), std::nullopt},
      {"box face", {0.2f, -0.3f, 0}, 0.5f, block, 8.5f},
      {"box edge", {1.3f, 0, 0}, 0.5f, block, 8.6f},
      {"box corner", {1.3f, 1.3f, 0}, 0.5f, block, 9.0f - std::sqrt(0.07f)},
      {"box passed by", {1.6f, 0, 0}, 0.5f, block, std::nullopt},
      {"box turned onto its edge", {0, 0, 0}, 0.5f, Box({0, 0, 10}, {1, 1, 1}, {0, 45, 0}),
       10.0f - std::sqrt(2.0f) - 0.5f},
      {"a ray (radius 0) on a box face", {0.99f, 0.99f, 0}, 0.0f, block, 9.0f},
      {"started inside a box", {0, 0, 9.8f}, 0.1f, block, std::nullopt},
      {"started touching a sphere", {0, 0, 8.5f}, 0.5f, Sphere({0, 0, 10}, 1), std::nullopt},
      {"flat box", {0, 0, 0}, 0.25f, Box({0, 0, 4}, {1, 1, 0}), 3.75f},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<float> t = SweepSphere(c.origin, c.radius, forward, c.target);
    ASSERT_EQ(t.has_value(), c.distance.has_value());
    if (t) {
      EXPECT_NEAR(*t, *c.distance, 1e-4f);
    }
  }
}

// Gap between the moving sphere and the shape after travelling `t`, in doubles; convex in t.
double Gap(const Vec3& origin, float radius, const Vec3& direction, const WorldShape& shape, double t) {
  const glm::dvec3 offset = glm::dvec3(origin) + glm::dvec3(direction) * t - glm::dvec3(shape.center);
  if (shape.kind == WorldShape::Kind::Sphere) return glm::length(offset) - shape.radius - radius;
  glm::dvec3 inside(0.0);
  for (int i = 0; i < 3; ++i) {
    const glm::dvec3 axis(shape.axes[i]);
    inside += glm::clamp(glm::dot(offset, axis), -double(shape.halfExtents[i]), double(shape.halfExtents[i])) * axis;
  }
  return glm::length(offset - inside) - radius;
}

struct Path {
  Vec3 origin;
  float radius;
  Vec3 direction;
  WorldShape target;
  double Gap(double t) const { return engine::Gap(origin, radius, direction, target, t); }
};

// Where the gap is smallest along the first `length` of the path.
double ClosestApproach(const Path& path, double length) {
  double lo = 0.0, hi = length;
  for (int i = 0; i < 200; ++i) {
    const double a = lo + (hi - lo) / 3.0, b = hi - (hi - lo) / 3.0;
    if (path.Gap(a) <= path.Gap(b)) hi = b;
    else lo = a;
  }
  return lo;
}

// First distance where the gap falls to `level`, given it is above it at the start and at
// or below it at `closest`.
double FirstReach(const Path& path, double closest, double level) {
  double before = 0.0, after = closest;
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (before + after);
    if (path.Gap(mid) > level) before = mid;
    else after = mid;
  }
  return after;
}

// Right to within 1e-4 means: no later than a sphere 1e-4 smaller would touch and no earlier
// than one 1e-4 larger would. For a grazing path that window is long, as it should be.
TEST(SphereSweep, TouchesTurnedBoxesAndSpheresWhereASearchOnTheGapDoes) {
  constexpr double kTolerance = 1e-4;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  int hits = 0, misses = 0;
  for (int i = 0; i < 600; ++i) {
    const float farther = (i % 3) * 40.0f;  // contact up to about 100 units away
    const Vec3 center(unit(random) * 3, unit(random) * 3, 20 + farther + unit(random) * 3);
    const Vec3 half(0.05f + std::abs(unit(random)), 0.05f + std::abs(unit(random)), 0.05f + std::abs(unit(random)));
    const WorldShape target = i % 4 == 0 ? Sphere(center, 0.3f + std::abs(unit(random)))
                                         : Box(center, half, Vec3(unit(random), unit(random), unit(random)) * 180.0f);
    const Vec3 origin(unit(random) * 4, unit(random) * 4, unit(random) * 4);
    const float radius = std::abs(unit(random));
    // Aim near the target so faces, edges and corners all get hit, and some casts miss.
    const Vec3 aim = center + Vec3(unit(random), unit(random), unit(random)) * 2.0f;
    const Path path{origin, radius, glm::normalize(aim - origin), target};
    const double closest = ClosestApproach(path, 200.0);
    if (std::abs(path.Gap(closest)) < 1e-3 || path.Gap(0.0) < 1e-3) continue;  // too fine to call either way
    SCOPED_TRACE(i);
    const std::optional<float> t = SweepSphere(path.origin, path.radius, path.direction, path.target);
    ASSERT_EQ(t.has_value(), path.Gap(closest) < 0.0);
    if (!t) {
      ++misses;
      continue;
    }
    ++hits;
    EXPECT_GE(*t, FirstReach(path, closest, kTolerance));
    EXPECT_LE(*t, FirstReach(path, closest, -kTolerance));
  }
  // The sample must cover both outcomes for the comparison to mean anything.
  EXPECT_GT(hits, 150);
  EXPECT_GT(misses, 80);
}

}  // namespace
}  // namespace engine
