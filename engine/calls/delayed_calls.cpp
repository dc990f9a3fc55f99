#include "engine/calls/delayed_calls.h"

#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Frame steps that add up to a delay land on it despite float rounding.
constexpr double kDueTolerance = 1e-6;
}  // namespace

void DelayedCalls::Invoke(Component& host, std::string_view method, float delay) {
  if (const MethodInfo* m = FindCallable(host, method))
    Schedule(host, m, world_.Time().GameTime() + delay, 0.0f);
}

void DelayedCalls::InvokeRepeating(Component& host, std::string_view method, float delay, float rate) {
  const MethodInfo* m = FindCallable(host, method);
  if (!m) return;
  if (!(rate > 0.0f)) {
    world_.Log().Error(std::string(host.TypeName()) + "." + std::string(method) +
                           ": a repeating call needs a rate above 0 seconds, got " + std::to_string(rate),
                       host.Object().Name());
    return;
  }
  Schedule(host, m, world_.Time().GameTime() + delay, rate);
}

const MethodInfo* DelayedCalls::FindCallable(Component& host, std::string_view method) const {
  const TypeInfo* type = host.Type();
  const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  if (!m) {
    world_.Log().Error(std::string(host.TypeName()) + " has no registered method '" + std::string(method) +
                           "' to invoke",
                       host.Object().Name());
    return nullptr;
  }
  if (m->argType != MethodArgType::None) {
    world_.Log().Error(std::string(host.TypeName()) + "." + m->name +
                           " takes an argument; only methods without one can be invoked",
                       host.Object().Name());
    return nullptr;
  }
  return m;
}

bool DelayedCalls::Earlier(uint32_t a, uint32_t b) const {
  const Call& x = pool_[a];
  const Call& y = pool_[b];
  return x.due != y.due ? x.due < y.due : x.order < y.order;
}

void DelayedCalls::Place(size_t at, uint32_t slot) {
  heap_[at] = slot;
  pool_[slot].heapIndex = static_cast<uint32_t>(at);
}

void DelayedCalls::SiftUp(size_t at) {
  const uint32_t slot = heap_[at];
  while (at > 0) {
    const size_t parent = (at - 1) / 2;
    if (!Earlier(slot, heap_[parent])) break;
    Place(at, heap_[parent]);
    at = parent;
  }
  Place(at, slot);
}

void DelayedCalls::SiftDown(size_t at) {
  const uint32_t slot = heap_[at];
  for (;;) {
    size_t child = 2 * at + 1;
    if (child >= heap_.size()) break;
    if (child + 1 < heap_.size() && Earlier(heap_[child + 1], heap_[child])) ++child;
    if (!Earlier(heap_[child], slot)) break;
    Place(at, heap_[child]);
    at = child;
  }
  Place(at, slot);
}

void DelayedCalls::Push(uint32_t slot) {
  heap_.push_back(slot);
  SiftUp(heap_.size() - 1);
}

void DelayedCalls::Unheap(uint32_t slot) {
  const size_t at = pool_[slot].heapIndex;
  const uint32_t last = heap_.back();
  heap_.pop_back();
  if (last != slot) {
    Place(at, last);
    SiftUp(at);
    SiftDown(pool_[last].heapIndex);
  }
  pool_[slot].heapIndex = kHeld;
}

void DelayedCalls::Schedule(Component& host, const MethodInfo* method, double due, float rate) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(pool_.size());
    pool_.emplace_back();
  }
  Call& call = pool_[slot];
  call.host = Handle<Component>(host);
  call.method = method;
  call.due = due;
  call.rate = rate;
  call.order = nextOrder_++;
  // First in its host's list.
  uint32_t& first = byHost_.try_emplace(&host, kNone).first->second;
  call.prevOfHost = kNone;
  call.nextOfHost = first;
  if (first != kNone) pool_[first].prevOfHost = slot;
  first = slot;
  Push(slot);
}

void DelayedCalls::Release(uint32_t slot) {
  Call& call = pool_[slot];
  if (call.heapIndex != kHeld) Unheap(slot);
  if (call.nextOfHost != kNone) pool_[call.nextOfHost].prevOfHost = call.prevOfHost;
  if (call.prevOfHost != kNone) {
    pool_[call.prevOfHost].nextOfHost = call.nextOfHost;
  } else {
    // The host keeps its place in the index while it lives, so a host that calls itself again
    // and again allocates nothing.
    byHost_.find(call.host.Address())->second = call.nextOfHost;
  }
  call.host.Reset();
  call.heapIndex = kNone;
  free_.push_back(slot);
}

void DelayedCalls::Cancel(const Component& host, std::string_view method) {
  const auto it = byHost_.find(&host);
  if (it == byHost_.end()) return;
  for (uint32_t slot = it->second; slot != kNone;) {
    const uint32_t next = pool_[slot].nextOfHost;
    // A call left by a destroyed host at the same address goes too: it would never run.
    if (pool_[slot].method->name == method || !pool_[slot].host.Lock()) Release(slot);
    slot = next;
  }
}

void DelayedCalls::CancelAllOf(const Component& host) {
  const auto it = byHost_.find(&host);
  if (it == byHost_.end()) return;
  for (uint32_t slot = it->second; slot != kNone;) {
    const uint32_t next = pool_[slot].nextOfHost;
    Release(slot);
    slot = next;
  }
  byHost_.erase(&host);
}

bool DelayedCalls::IsInvoking(const Component& host, std::string_view method) const {
  const auto it = byHost_.find(&host);
  if (it == byHost_.end()) return false;
  for (uint32_t slot = it->second; slot != kNone; slot = pool_[slot].nextOfHost)
    if (pool_[slot].host.Lock() == &host && pool_[slot].method->name == method) return true;
  return false;
}

void DelayedCalls::Tick() {
  const uint64_t scheduledBefore = nextOrder_;
  const double now = world_.Time().GameTime() + kDueTolerance;
  // The earliest call is looked at afresh after each call: the call may have scheduled or
  // cancelled others.
  while (!heap_.empty() && pool_[heap_[0]].due <= now) {
    const uint32_t slot = heap_[0];
    Call& call = pool_[slot];
    if (call.order >= scheduledBefore) {
      // Scheduled in this phase: waits for the next frame's.
      Unheap(slot);
      held_.push_back(slot);
      continue;
    }
    Component* host = call.host.Lock();
    const MethodInfo* method = call.method;
    if (!host) {  // scheduled by a component from its own destroyed hook
      const Component* gone = call.host.Address();
      Release(slot);
      if (byHost_.find(gone)->second == kNone) byHost_.erase(gone);
      continue;
    }
    // Rescheduled before the call, so the method can cancel its own next turn; the turn keeps
    // its place in the schedule whether or not the call throws.
    if (call.rate > 0.0f) {
      call.due += call.rate;
      call.order = nextOrder_++;
      SiftDown(0);
    } else {
      Release(slot);
    }
    world_.Guarded(*host, method->name.c_str(), [&] { method->call(*host, MethodArg{}); });
  }
  // Held calls not cancelled meanwhile go back; a cancelled one's slot is free or reused.
  for (const uint32_t slot : held_)
    if (pool_[slot].heapIndex == kHeld) Push(slot);
  held_.clear();
}

}  // namespace engine
