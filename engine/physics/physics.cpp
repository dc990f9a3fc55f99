#include "engine/physics/physics.h"

#include <algorithm>
#include <iterator>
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
  const std::array<uint32_t, 32> before = layerMasks_;
  if (collide) {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
  if (layerMasks_ != before) allChanged_ = true;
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
  e.sweepIndex = static_cast<uint32_t>(sweep_.size());
  e.nextOnTransform = e.transform->physicsColliders_;
  e.transform->physicsColliders_ = slot + 1;
  collider.physics_ = this;
  collider.physicsSlot_ = slot;
  // Its bounds are read at the next step; until then queries read its shape afresh.
  sweep_.push_back({0.0f, 0.0f, slot});
  touched_.push_back(slot);
}

void Physics::Unregister(Collider& collider) {
  const uint32_t slot = collider.physicsSlot_;
  Entry& e = entries_[slot];
  for (uint32_t* link = &e.transform->physicsColliders_; *link; link = &entries_[*link - 1].nextOnTransform) {
    if (*link != slot + 1) continue;
    *link = e.nextOnTransform;
    break;
  }
  e.collider = nullptr;
  e.object = nullptr;
  e.transform = nullptr;
  released_.push_back(slot);
  collider.physics_ = nullptr;
}

void Physics::MarkShapeStale(const Collider& collider) {
  Entry& e = entries_[collider.physicsSlot_];
  if (e.shapeStale) return;
  e.shapeStale = true;
  touched_.push_back(collider.physicsSlot_);
}

void Physics::MarkMoved(const Transform& transform) {
  for (uint32_t link = transform.physicsColliders_; link; link = entries_[link - 1].nextOnTransform) {
    Entry& e = entries_[link - 1];
    if (e.moved) continue;
    e.moved = true;
    moved_.push_back(link - 1);
  }
}

bool Physics::IsLive(const Member& member) const {
  const Entry& e = entries_[member.slot];
  return e.collider && e.serial == member.serial;
}

// Slots are reused only once they are out of sweep_, so no slot is ever listed twice.
void Physics::ReleaseSlots() {
  if (released_.empty()) return;
  size_t kept = 0;
  size_t keptSorted = 0;
  for (size_t i = 0; i < sweep_.size(); ++i) {
    if (!entries_[sweep_[i].slot].collider) continue;
    if (i < sortedCount_) ++keptSorted;
    sweep_[kept] = sweep_[i];
    entries_[sweep_[kept].slot].sweepIndex = static_cast<uint32_t>(kept);
    ++kept;
  }
  sweep_.resize(kept);
  sortedCount_ = keptSorted;
  freeSlots_.insert(freeSlots_.end(), released_.begin(), released_.end());
  released_.clear();
}

// ---------------------------------------------------------------- the step

void Physics::Step() {
  ReleaseSlots();
  GatherChanged();
  RefreshChanged();
  SortSweep();
  FindOverlaps();
  CollectEvents();
  previous_.swap(current_);
  for (const uint32_t slot : changed_) entries_[slot].changed = false;
  // Index loop over events_ alone: handlers may add, remove or move colliders, which touches
  // entries_ and sweep_ but never the event list.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    Notify(e.pair.first, e.pair.second, e.entered);
    Notify(e.pair.second, e.pair.first, e.entered);
  }
}

// The colliders added, resized or moved since the last step, each once.
void Physics::GatherChanged() {
  changed_.clear();
  const auto gather = [&](uint32_t slot) {
    Entry& e = entries_[slot];
    e.moved = false;
    if (!e.collider || e.changed) return;
    e.changed = true;
    changed_.push_back(slot);
  };
  if (allChanged_) {
    for (const SweepItem& item : sweep_) gather(item.slot);
    allChanged_ = false;
  }
  for (const uint32_t slot : touched_) gather(slot);
  for (const uint32_t slot : moved_) gather(slot);
  touched_.clear();
  moved_.clear();
}

void Physics::RefreshChanged() {
  for (const uint32_t slot : changed_) {
    Entry& e = entries_[slot];
    e.shapeStale = false;
    e.shape = e.collider->Shape();
    e.bounds = BoundsOf(e.shape);
    const int layer = e.object->Layer();
    SweepItem& item = sweep_[e.sweepIndex];
    item.minZ = e.bounds.min.z;
    item.maxZ = e.bounds.max.z;
    item.layerBit = 1u << layer;
    item.meets = layerMasks_[layer];
    item.trigger = e.collider->IsTrigger();
    longest_ = std::max(longest_, item.maxZ - item.minZ);
  }
}

void Physics::SwapItems(size_t i, size_t j) {
  std::swap(sweep_[i], sweep_[j]);
  entries_[sweep_[i].slot].sweepIndex = static_cast<uint32_t>(i);
  entries_[sweep_[j].slot].sweepIndex = static_cast<uint32_t>(j);
}

// Only changed items are out of place, and they move little from one step to the next: each
// is swapped towards its place until it stands in order with both neighbours. Resting items
// are never swapped with each other, so once no changed item moves the whole list is sorted.
// Many colliders joining at once (a track built) take one insertion sort.
void Physics::SortSweep() {
  if ((sweep_.size() - sortedCount_) * 16 > sweep_.size()) {
    float longest = 0.0f;
    for (size_t i = 0; i < sweep_.size(); ++i) {
      longest = std::max(longest, sweep_[i].maxZ - sweep_[i].minZ);
      const SweepItem item = sweep_[i];
      size_t j = i;
      for (; j > 0 && sweep_[j - 1].minZ > item.minZ; --j) sweep_[j] = sweep_[j - 1];
      sweep_[j] = item;
    }
    for (size_t i = 0; i < sweep_.size(); ++i) entries_[sweep_[i].slot].sweepIndex = static_cast<uint32_t>(i);
    longest_ = longest;
  } else {
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (const uint32_t slot : changed_) {
        size_t i = entries_[slot].sweepIndex;
        for (; i > 0 && sweep_[i - 1].minZ > sweep_[i].minZ; --i, swapped = true) SwapItems(i - 1, i);
        for (; i + 1 < sweep_.size() && sweep_[i + 1].minZ < sweep_[i].minZ; ++i, swapped = true) SwapItems(i, i + 1);
      }
    }
  }
  sortedCount_ = sweep_.size();
}

// The last step's pairs stand unless a changed collider is in them; the changed colliders
// look for their partners in the sweep, among the items that may reach them along Z.
void Physics::FindOverlaps() {
  current_.clear();
  for (const Pair& p : previous_) {
    if (!IsLive(p.first) || !IsLive(p.second)) continue;
    if (entries_[p.first.slot].changed || entries_[p.second.slot].changed) continue;
    current_.push_back(p);
  }
  fresh_.clear();
  for (const uint32_t slot : changed_) {
    const size_t self = entries_[slot].sweepIndex;
    const SweepItem& item = sweep_[self];
    // The sweep is sorted and the item stands in it: its reach starts a few items back.
    size_t first = self;
    while (first > 0 && sweep_[first - 1].minZ >= item.minZ - longest_) --first;
    for (auto it = sweep_.begin() + static_cast<std::ptrdiff_t>(first); it != sweep_.end() && it->minZ <= item.maxZ; ++it) {
      if (it->maxZ < item.minZ || !(item.meets & it->layerBit) || !(item.trigger || it->trigger)) continue;
      if (static_cast<size_t>(it - sweep_.begin()) == self) continue;
      // Two changed colliders meet once: from the side of the one that joined first.
      const Entry& other = entries_[it->slot];
      if (other.changed && other.serial < entries_[slot].serial) continue;
      TestPair(slot, it->slot);
    }
  }
  std::sort(fresh_.begin(), fresh_.end(), [](const Pair& a, const Pair& b) { return Before(a, b); });
  merged_.clear();
  std::merge(current_.begin(), current_.end(), fresh_.begin(), fresh_.end(), std::back_inserter(merged_),
             [](const Pair& a, const Pair& b) { return Before(a, b); });
  current_.swap(merged_);
}

// Layers and triggers were checked on the sweep items.
void Physics::TestPair(uint32_t a, uint32_t b) {
  const Entry& ea = entries_[a];
  const Entry& eb = entries_[b];
  if (ea.object == eb.object || !Overlaps(ea.bounds, eb.bounds)) return;
  if (!Overlaps(ea.shape, eb.shape)) return;
  const Member ma{ea.serial, a};
  const Member mb{eb.serial, b};
  fresh_.push_back(ma.serial < mb.serial ? Pair{ma, mb} : Pair{mb, ma});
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
