// Trigger overlaps and queries of one world.
//
// Colliders join while enabled on an active object. Once per frame Step finds the pairs that
// overlap now (at least one of them a trigger, their layers allowed to meet, not on the same
// object), compares them with the last frame's and tells both objects: ended pairs first,
// then new ones, each in the order the colliders joined. A collider that leaves (disabled,
// deactivated, destroyed) takes its pairs with it without an exit; when it joins again its
// overlaps are new. The broad phase sweeps the colliders sorted along Z, the track's axis.
// Only colliders whose transform, shape or layer changed since the last step are looked at
// again: the pairs between resting colliders are kept, so resting zones cost nothing.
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
  friend class Transform;
  friend class SceneObject;

  // A collider's membership: slots are reused, serials never, so a stale reference to a
  // collider that left (and maybe joined again) is told from a live one without touching it.
  struct Member {
    uint64_t serial = 0;
    uint32_t slot = 0;
  };
  struct Entry {
    Transform* transform = nullptr;
    WorldShape shape;
    Aabb bounds;
    Collider* collider = nullptr;  // nullptr: the slot is free
    const SceneObject* object = nullptr;
    uint64_t serial = 0;
    uint32_t sweepIndex = 0;       // where its item stands in sweep_
    uint32_t nextOnTransform = 0;  // slot + 1 of the next collider on the same transform, 0: none
    bool shapeStale = true;        // added or resized since the last step
    bool moved = false;            // its transform (or its layer) changed since the last step
    bool changed = false;          // re-examined in the current step
  };
  // What the sweep needs to refuse a pair without loading either entry.
  struct SweepItem {
    float minZ = 0.0f;
    float maxZ = 0.0f;
    uint32_t slot = 0;
    uint32_t layerBit = 0;  // 1 << layer
    uint32_t meets = 0;     // the layers it may meet
    bool trigger = false;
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
  // Called by a transform with colliders when it or an ancestor changed, and by an object
  // whose layer changed: its colliders are re-examined at the next step.
  void MarkMoved(const Transform& transform);
  bool IsLive(const Member& member) const;
  void ReleaseSlots();
  void GatherChanged();
  void RefreshChanged();
  void SortSweep();
  void SwapItems(size_t i, size_t j);
  void FindOverlaps();
  void TestPair(uint32_t a, uint32_t b);
  void CollectEvents();
  void Notify(const Member& self, const Member& other, bool entered);

  World& world_;
  std::array<uint32_t, 32> layerMasks_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> released_;  // freed slots still listed in sweep_
  std::vector<SweepItem> sweep_;    // live colliders, sorted by minZ after each step
  size_t sortedCount_ = 0;          // the prefix of sweep_ that the last step sorted
  float longest_ = 0.0f;            // at least the longest collider along Z
  std::vector<uint32_t> touched_;   // slots added or resized since the last step
  std::vector<uint32_t> moved_;     // slots whose transform changed since the last step
  std::vector<uint32_t> changed_;   // slots re-examined in this step
  bool allChanged_ = false;         // the layer matrix changed: every collider is re-examined
  std::vector<Pair> previous_;      // last step's overlaps, sorted
  std::vector<Pair> current_;
  std::vector<Pair> fresh_;         // this step's overlaps of changed colliders
  std::vector<Pair> merged_;
  std::vector<Event> events_;
  std::vector<Event> entering_;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
