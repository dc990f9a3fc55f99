#include "engine/calls/delayed_calls.h"

#include <algorithm>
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

void DelayedCalls::Push(uint32_t slot) {
  const Call& call = pool_[slot];
  heap_.push_back(Node{call.due, call.order, slot});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

bool DelayedCalls::IsCurrent(const Node& node) const {
  const Call& call = pool_[node.slot];
  return call.method && call.order == node.order;
}

// Once stale nodes outnumber live calls, one pass drops them all: a game that schedules and
// cancels far calls over and over keeps a heap of about twice its live calls.
void DelayedCalls::DropStaleNodes() {
  const size_t live = pool_.size() - free_.size();
  if (heap_.size() <= 2 * live + 32) return;
  std::erase_if(heap_, [&](const Node& n) { return !IsCurrent(n); });
  std::make_heap(heap_.begin(), heap_.end(), Later{});
}

void DelayedCalls::Schedule(Component& host, const MethodInfo* method, double due, float rate) {
  // A host being destroyed has had its calls cancelled: a new one would never run.
  if (host.ending_) return;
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
  call.prevOfHost = kNone;
  call.nextOfHost = host.firstCall_ ? host.firstCall_ - 1 : kNone;
  if (call.nextOfHost != kNone) pool_[call.nextOfHost].prevOfHost = slot;
  host.firstCall_ = slot + 1;
  Push(slot);
}

void DelayedCalls::Release(uint32_t slot) {
  Call& call = pool_[slot];
  if (call.nextOfHost != kNone) pool_[call.nextOfHost].prevOfHost = call.prevOfHost;
  if (call.prevOfHost != kNone) pool_[call.prevOfHost].nextOfHost = call.nextOfHost;
  else if (Component* host = call.host.Lock()) host->firstCall_ = call.nextOfHost == kNone ? 0 : call.nextOfHost + 1;
  call.host.Reset();
  call.method = nullptr;
  free_.push_back(slot);
}

void DelayedCalls::Cancel(const Component& host, std::string_view method) {
  for (uint32_t slot = host.firstCall_ ? host.firstCall_ - 1 : kNone; slot != kNone;) {
    const uint32_t next = pool_[slot].nextOfHost;
    if (pool_[slot].method->name == method) Release(slot);
    slot = next;
  }
}

void DelayedCalls::CancelAllOf(const Component& host) {
  while (host.firstCall_) Release(host.firstCall_ - 1);
}

bool DelayedCalls::IsInvoking(const Component& host, std::string_view method) const {
  for (uint32_t slot = host.firstCall_ ? host.firstCall_ - 1 : kNone; slot != kNone; slot = pool_[slot].nextOfHost)
    if (pool_[slot].method->name == method) return true;
  return false;
}

void DelayedCalls::Tick() {
  const uint64_t scheduledBefore = nextOrder_;
  const double now = world_.Time().GameTime() + kDueTolerance;
  // The earliest call is looked at afresh after each call: the call may have scheduled or
  // cancelled others.
  while (!heap_.empty() && heap_[0].due <= now) {
    const Node top = heap_[0];
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
    if (!IsCurrent(top)) continue;  // cancelled
    if (top.order >= scheduledBefore) {
      // Scheduled in this phase: waits for the next frame's.
      held_.push_back(top);
      continue;
    }
    Call& call = pool_[top.slot];
    // Every host in the schedule is alive: its end cancels its calls.
    Component* host = call.host.Lock();
    const MethodInfo* method = call.method;
    // Rescheduled before the call, so the method can cancel its own next turn; the turn keeps
    // its place in the schedule whether or not the call throws.
    if (call.rate > 0.0f) {
      call.due += call.rate;
      call.order = nextOrder_++;
      Push(top.slot);
    } else {
      Release(top.slot);
    }
    world_.Guarded(*host, method->name.c_str(), [&] { method->call(*host, MethodArg{}); });
  }
  // Held calls not cancelled meanwhile go back.
  for (const Node& node : held_)
    if (IsCurrent(node)) {
      heap_.push_back(node);
      std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
  held_.clear();
  DropStaleNodes();
}

}  // namespace engine
