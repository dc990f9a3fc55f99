// Trigger overlaps and queries of one world.
//
// Colliders join while enabled on an active object. Once per frame Step finds the pairs that
// overlap now (at least one of them a trigger, their layers allowed to meet, not on the same
// object), compares them with the last frame's and tells both objects: ended pairs first,
// then new ones, each in the order the colliders joined. A collider that leaves (disabled,
// deactivated, destroyed) takes its pairs with it without an exit; when it joins again its
// overlaps are new. The broad phase sweeps the colliders sorted along Z, the track's axis.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/content/layer_mask.h"
#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/world_shape.h"

namespace engine {

class World;
class Collider;
class SceneObject;
class Transform;

class Physics {
 public:
  explicit Physics(World& world);
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Compares this frame's trigger overlaps with the last frame's and dispatches enter/exit.
  void Step();

  // Whether colliders on layers `a` and `b` (0..31) can meet; every pair can at first.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // The first collider on a layer of `layerMask` that a sphere of `radius` touches while it
  // travels from `origin` along `direction` (any length but zero) for at most `maxDistance`.
  // Triggers are hit like any collider; colliders the sphere already touches at `origin` are
  // skipped. As in the usual engines, colliders stand where the last Step found them: one
  // moved since is met at its old place. Colliders added or resized since are met as they
  // are now; colliders gone since are not met.
  std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                       LayerMask layerMask) const;

 private:
  friend class Collider;

  // A collider's membership: slots are reused, serials never, so a stale reference to a
  // collider that left (and maybe joined again) is told from a live one without touching it.
  struct Member {
    uint64_t serial = 0;
    uint32_t slot = 0;
  };
  struct Entry {
    // What the cached shape was made from; a static collider costs one comparison per step.
    const Transform* transform = nullptr;
    bool shapeStale = true;
    bool madeAsRoot = false;
    Mat4 matrix{0.0f};
    Quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lossyScale{0.0f};
    WorldShape shape;
    Aabb bounds;
    Collider* collider = nullptr;  // nullptr: the slot is free
    const SceneObject* object = nullptr;
    uint64_t serial = 0;
  };
  struct SweepItem {
    float minZ = 0.0f;
    float maxZ = 0.0f;
    uint32_t slot = 0;
  };
  // `first` joined before `second`.
  struct Pair {
    Member first;
    Member second;
  };
  struct Event {
    Pair pair;
    bool entered = false;
  };

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void MarkShapeStale(const Collider& collider);
  bool IsLive(const Member& member) const;
  bool IsCurrent(const Entry& entry) const;
  void ReleaseSlots();
  void RefreshShapes();
  void SortSweep();
  void FindOverlaps();
  void TestPair(uint32_t a, uint32_t b);
  void CollectEvents();
  void Notify(const Member& self, const Member& other, bool entered);

  World& world_;
  std::array<uint32_t, 32> layerMasks_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> released_;  // freed slots still listed in sweep_
  std::vector<SweepItem> sweep_;    // live colliders, sorted by minZ at each step
  size_t sortedCount_ = 0;          // the prefix of sweep_ that the last step sorted
  float longest_ = 0.0f;            // the longest collider along Z at the last step
  std::vector<uint32_t> touched_;   // slots added or resized since the last step
  std::vector<Pair> previous_;      // last step's overlaps, sorted
  std::vector<Pair> current_;
  std::vector<Event> events_;
  std::vector<Event> entering_;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
