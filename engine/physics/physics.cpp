#include "engine/physics/physics.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_sweep.h"

namespace engine {

namespace {

void CheckLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("physics layer " + std::to_string(layer) + " is not in 0..31");
}

bool Before(const auto& a, const auto& b) {
  return a.first.serial != b.first.serial ? a.first.serial < b.first.serial : a.second.serial < b.second.serial;
}

}  // namespace

Physics::Physics(World& world) : world_(world) { layerMasks_.fill(~0u); }

void Physics::SetLayerCollision(int a, int b, bool collide) {
  CheckLayer(a);
  CheckLayer(b);
  if (collide) {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
}

bool Physics::LayersCollide(int a, int b) const {
  CheckLayer(a);
  CheckLayer(b);
  return (layerMasks_[a] >> b) & 1u;
}

// ---------------------------------------------------------------- membership

void Physics::Register(Collider& collider) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e = Entry{};
  e.collider = &collider;
  e.object = &collider.Object();
  e.transform = &collider.GetTransform();
  e.serial = nextSerial_++;
  collider.physics_ = this;
  collider.physicsSlot_ = slot;
  // Its bounds are read at the next step; until then queries read its shape afresh.
  sweep_.push_back({0.0f, 0.0f, slot});
  touched_.push_back(slot);
}

void Physics::Unregister(Collider& collider) {
  Entry& e = entries_[collider.physicsSlot_];
  e.collider = nullptr;
  e.object = nullptr;
  e.transform = nullptr;
  released_.push_back(collider.physicsSlot_);
  collider.physics_ = nullptr;
}

void Physics::MarkShapeStale(const Collider& collider) {
  Entry& e = entries_[collider.physicsSlot_];
  if (e.shapeStale) return;
  e.shapeStale = true;
  touched_.push_back(collider.physicsSlot_);
}

bool Physics::IsLive(const Member& member) const {
  const Entry& e = entries_[member.slot];
  return e.collider && e.serial == member.serial;
}

// Slots are reused only once they are out of sweep_, so no slot is ever listed twice.
void Physics::ReleaseSlots() {
  if (released_.empty()) return;
  std::erase_if(sweep_, [&](const SweepItem& item) { return !entries_[item.slot].collider; });
  freeSlots_.insert(freeSlots_.end(), released_.begin(), released_.end());
  released_.clear();
}

// ---------------------------------------------------------------- the step

void Physics::Step() {
  ReleaseSlots();
  RefreshShapes();
  SortSweep();
  FindOverlaps();
  CollectEvents();
  previous_.swap(current_);
  // Index loop over events_ alone: handlers may add, remove or move colliders, which touches
  // entries_ and sweep_ but never the event list.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    Notify(e.pair.first, e.pair.second, e.entered);
    Notify(e.pair.second, e.pair.first, e.entered);
  }
}

// Whether the cached shape is still right: neither the collider's own values nor its
// transform's world matrix, world rotation and lossy scale have changed (bit for bit). For a
// root, then and now, the matrix alone fixes its box or sphere: rotation and scale can only
// trade signs.
bool Physics::IsCurrent(const Entry& e) const {
  if (e.shapeStale) return false;
  const Mat4& matrix = e.transform->LocalToWorld();
  if (std::memcmp(&matrix, &e.matrix, sizeof matrix) != 0) return false;
  if (e.madeAsRoot && !e.transform->Parent()) return true;
  const Quat rotation = e.transform->Rotation();
  const Vec3 lossyScale = e.transform->LossyScale();
  return std::memcmp(&rotation, &e.rotation, sizeof rotation) == 0 &&
         std::memcmp(&lossyScale, &e.lossyScale, sizeof lossyScale) == 0;
}

void Physics::RefreshShapes() {
  for (SweepItem& item : sweep_) {
    Entry& e = entries_[item.slot];
    if (IsCurrent(e)) continue;
    e.matrix = e.transform->LocalToWorld();
    e.rotation = e.transform->Rotation();
    e.lossyScale = e.transform->LossyScale();
    e.madeAsRoot = !e.transform->Parent();
    e.shapeStale = false;
    e.shape = e.collider->Shape();
    e.bounds = BoundsOf(e.shape);
    item.minZ = e.bounds.min.z;
    item.maxZ = e.bounds.max.z;
  }
  touched_.clear();
}

// Insertion sort: the order changes little from one frame to the next.
void Physics::SortSweep() {
  float longest = sweep_.empty() ? 0.0f : sweep_[0].maxZ - sweep_[0].minZ;
  for (size_t i = 1; i < sweep_.size(); ++i) {
    longest = std::max(longest, sweep_[i].maxZ - sweep_[i].minZ);
    if (sweep_[i - 1].minZ <= sweep_[i].minZ) continue;
    const SweepItem item = sweep_[i];
    size_t j = i;
    for (; j > 0 && sweep_[j - 1].minZ > item.minZ; --j) sweep_[j] = sweep_[j - 1];
    sweep_[j] = item;
  }
  longest_ = longest;
  sortedCount_ = sweep_.size();
}

void Physics::FindOverlaps() {
  current_.clear();
  const size_t n = sweep_.size();
  for (size_t i = 0; i < n; ++i) {
    const float maxZ = sweep_[i].maxZ;
    for (size_t j = i + 1; j < n && sweep_[j].minZ <= maxZ; ++j) TestPair(sweep_[i].slot, sweep_[j].slot);
  }
  std::sort(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return Before(a, b); });
}

void Physics::TestPair(uint32_t a, uint32_t b) {
  const Entry& ea = entries_[a];
  const Entry& eb = entries_[b];
  if (ea.object == eb.object || !Overlaps(ea.bounds, eb.bounds)) return;
  if (!ea.collider->IsTrigger() && !eb.collider->IsTrigger()) return;
  if (!((layerMasks_[ea.object->Layer()] >> eb.object->Layer()) & 1u)) return;
  if (!Overlaps(ea.shape, eb.shape)) return;
  const Member ma{ea.serial, a};
  const Member mb{eb.serial, b};
  current_.push_back(ma.serial < mb.serial ? Pair{ma, mb} : Pair{mb, ma});
}

// Both lists are sorted: one merge finds the ended and the new pairs. An ended pair whose
// collider has left since is dropped without a word.
void Physics::CollectEvents() {
  events_.clear();
  entering_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && Before(previous_[i], current_[j]))) {
      const Pair& p = previous_[i++];
      if (IsLive(p.first) && IsLive(p.second)) events_.push_back({p, false});
    } else if (i == previous_.size() || Before(current_[j], previous_[i])) {
      entering_.push_back({current_[j++], true});
    } else {
      ++i;
      ++j;
    }
  }
  events_.insert(events_.end(), entering_.begin(), entering_.end());
}

// Tells every active and enabled component of `self`'s object about `other`, as long as both
// colliders stay members: a handler may disable either of them, or destroy their objects.
void Physics::Notify(const Member& self, const Member& other, bool entered) {
  if (!IsLive(self) || !IsLive(other)) return;
  const SceneObject& object = *entries_[self.slot].object;
  for (size_t i = 0; i < object.Components().size(); ++i) {
    if (!IsLive(self) || !IsLive(other)) return;
    Component& c = *object.Components()[i];
    if (!c.IsActiveAndEnabled()) continue;
    Collider& otherCollider = *entries_[other.slot].collider;
    if (entered) world_.Guarded(c, "OnTriggerEntered", [&] { c.OnTriggerEntered(otherCollider); });
    else world_.Guarded(c, "OnTriggerExited", [&] { c.OnTriggerExited(otherCollider); });
  }
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, LayerMask layerMask) const {
  if (!(radius >= 0.0f)) throw std::invalid_argument("sphere cast radius must be at least 0, got " + std::to_string(radius));
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
  const Vec3 unit = direction / length;

  Aabb swept{origin, origin};
  for (int k = 0; k < 3; ++k) {
    if (unit[k] > 0.0f) swept.max[k] += unit[k] * maxDistance;
    if (unit[k] < 0.0f) swept.min[k] += unit[k] * maxDistance;
  }
  swept.min -= Vec3(radius);
  swept.max += Vec3(radius);

  std::optional<RaycastHit> best;
  uint64_t bestSerial = 0;
  const auto consider = [&](const Entry& e, const WorldShape& shape, const Aabb& bounds) {
    if (!Overlaps(bounds, swept) || !layerMask.Contains(e.object->Layer())) return;
    const std::optional<float> t = SweepSphere(origin, radius, unit, shape);
    if (!t || *t > maxDistance) return;
    // Equal distances go to the collider that joined first, whatever the order met.
    if (best && (*t > best->distance || (*t == best->distance && e.serial > bestSerial))) return;
    best = RaycastHit{e.collider, ClosestPointOn(shape, origin + unit * *t), *t};
    bestSerial = e.serial;
  };
  // Only colliders starting within the longest collider's length before the swept range can
  // reach into it.
  const auto sorted = sweep_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
  auto it = std::lower_bound(sweep_.begin(), sorted, swept.min.z - longest_,
                             [](const SweepItem& item, float z) { return item.minZ < z; });
  for (; it != sorted && it->minZ <= swept.max.z; ++it) {
    const Entry& e = entries_[it->slot];
    if (it->maxZ < swept.min.z || !e.collider || e.shapeStale) continue;
    consider(e, e.shape, e.bounds);
  }
  for (const uint32_t slot : touched_) {
    const Entry& e = entries_[slot];
    if (!e.collider) continue;
    const WorldShape shape = e.collider->Shape();
    consider(e, shape, BoundsOf(shape));
  }
  return best;
}

}  // namespace engine
