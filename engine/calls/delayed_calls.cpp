#include "engine/calls/delayed_calls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Frame steps that add up to a delay land on it despite float rounding.
constexpr double kDueTolerance = 1e-6;
// Longer runs of due calls are sorted by std::sort, shorter ones by insertion.
constexpr size_t kShortRun = 32;

template <class Word>
Word Load(const char* at) {
  Word w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

// Method names are short: two overlapping word loads compare most of them without a call.
bool SameName(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 8 && n <= 16)
    return Load<uint64_t>(a.data()) == Load<uint64_t>(b.data()) &&
           Load<uint64_t>(a.data() + n - 8) == Load<uint64_t>(b.data() + n - 8);
  if (n >= 4 && n < 8)
    return Load<uint32_t>(a.data()) == Load<uint32_t>(b.data()) &&
           Load<uint32_t>(a.data() + n - 4) == Load<uint32_t>(b.data() + n - 4);
  return a == b;
}

}  // namespace

DelayedCalls::DelayedCalls(World& world) : world_(world) { wheel_.fill(kNone); }

void DelayedCalls::Invoke(Component& host, std::string_view method, float delay) {
  if (const MethodInfo* m = FindCallable(host, method, delay))
    Schedule(host, m, world_.Time().GameTime() + delay, 0.0f);
}

void DelayedCalls::InvokeRepeating(Component& host, std::string_view method, float delay, float rate) {
  const MethodInfo* m = FindCallable(host, method, delay);
  if (!m) return;
  if (!(rate > 0.0f)) {
    world_.Log().Error(std::string(host.TypeName()) + "." + std::string(method) +
                           ": a repeating call needs a rate above 0 seconds, got " + std::to_string(rate),
                       host.Object().Name());
    return;
  }
  Schedule(host, m, world_.Time().GameTime() + delay, rate);
}

DelayedCalls::Found& DelayedCalls::FoundFor(const TypeInfo* type, std::string_view method) {
  return found_[(reinterpret_cast<uintptr_t>(type) / alignof(TypeInfo) + method.size()) % found_.size()];
}

const MethodInfo* DelayedCalls::FindCallable(Component& host, std::string_view method, float delay) {
  const TypeInfo* type = host.Type();
  const Found& found = FoundFor(type, method);
  if (found.type == type && type && SameName(found.method->name, method) && !std::isnan(delay)) [[likely]]
    return found.method;
  return FindCallableAfresh(host, method, delay);
}

const MethodInfo* DelayedCalls::FindCallableAfresh(Component& host, std::string_view method, float delay) {
  const TypeInfo* type = host.Type();
  const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  if (!m || m->argType != MethodArgType::None || std::isnan(delay)) {
    ReportBadCall(host, method, m);
    return nullptr;
  }
  FoundFor(type, method) = Found{type, m};
  return m;
}

void DelayedCalls::ReportBadCall(Component& host, std::string_view method, const MethodInfo* found) const {
  const std::string type(host.TypeName());
  if (!found)
    world_.Log().Error(type + " has no registered method '" + std::string(method) + "' to invoke", host.Object().Name());
  else if (found->argType != MethodArgType::None)
    world_.Log().Error(type + "." + found->name + " takes an argument; only methods without one can be invoked",
                       host.Object().Name());
  else
    world_.Log().Error(type + "." + found->name + ": the delay is not a number", host.Object().Name());
}

void DelayedCalls::Schedule(Component& host, const MethodInfo* method, double due, float rate) {
  // A host being destroyed has had its calls cancelled: a new one would never run.
  if (host.ending_) return;
  if (firstFree_ == kNone) GrowPool();
  const uint32_t slot = firstFree_;
  Call& call = pool_[slot];
  firstFree_ = call.nextInBucket;
  call.host = &host;
  call.method = method;
  call.due = due;
  call.rate = rate;
  call.order = nextOrder_++;
  // First in its host's list.
  call.prevOfHost = kNone;
  call.nextOfHost = host.firstCall_ ? host.firstCall_ - 1 : kNone;
  if (call.nextOfHost != kNone) pool_[call.nextOfHost].prevOfHost = slot;
  host.firstCall_ = slot + 1;
  Enter(slot);
}

// Twice the slots each time, all on the free list.
void DelayedCalls::GrowPool() {
  const size_t before = pool_.size();
  pool_.resize(std::max<size_t>(16, 2 * before));
  for (size_t slot = pool_.size(); slot-- > before;) {
    pool_[slot].nextInBucket = firstFree_;
    firstFree_ = static_cast<uint32_t>(slot);
  }
}

// Bucket edges are multiples of 1/1024 s, so the products are exact.
void DelayedCalls::Enter(uint32_t slot) {
  if (pool_[slot].due * kBucketsPerSecond < static_cast<double>(cursor_ + kBuckets)) [[likely]]
    Link(slot);
  else
    EnterFar(slot);
}

void DelayedCalls::EnterFar(uint32_t slot) {
  Call& call = pool_[slot];
  call.where = Where::Far;
  ++farLive_;
  far_.push_back(Node{call.due, call.order, slot});
  std::push_heap(far_.begin(), far_.end(), Later{});
}

void DelayedCalls::Link(uint32_t slot) {
  Call& call = pool_[slot];
  const double at = call.due * kBucketsPerSecond;
  const int64_t bucket = at < static_cast<double>(cursor_) ? cursor_ : static_cast<int64_t>(at);
  call.bucket = static_cast<uint32_t>(static_cast<uint64_t>(bucket) % kBuckets);
  call.where = Where::Wheel;
  call.nextInBucket = kNone;
  uint32_t& first = wheel_[call.bucket];
  if (first == kNone) {
    call.prevInBucket = slot;
    first = slot;
  } else {
    Call& head = pool_[first];
    call.prevInBucket = head.prevInBucket;
    pool_[head.prevInBucket].nextInBucket = slot;
    head.prevInBucket = slot;
  }
}

void DelayedCalls::Unlink(uint32_t slot) {
  const Call& call = pool_[slot];
  uint32_t& first = wheel_[call.bucket];
  if (slot == first) {
    first = call.nextInBucket;
    if (first != kNone) pool_[first].prevInBucket = call.prevInBucket;
  } else {
    pool_[call.prevInBucket].nextInBucket = call.nextInBucket;
    pool_[call.nextInBucket != kNone ? call.nextInBucket : first].prevInBucket = call.prevInBucket;
  }
}

bool DelayedCalls::IsCurrent(const Node& node) const {
  const Call& call = pool_[node.slot];
  return call.where != Where::Free && call.order == node.order;
}

void DelayedCalls::Release(uint32_t slot) {
  Call& call = pool_[slot];
  if (call.nextOfHost != kNone) pool_[call.nextOfHost].prevOfHost = call.prevOfHost;
  if (call.prevOfHost != kNone) pool_[call.prevOfHost].nextOfHost = call.nextOfHost;
  else call.host->firstCall_ = call.nextOfHost == kNone ? 0 : call.nextOfHost + 1;
  // A far call's node goes stale; a due one is skipped by the running phase.
  if (call.where == Where::Wheel) Unlink(slot);
  else if (call.where == Where::Far) --farLive_;
  call.where = Where::Free;
  call.nextInBucket = firstFree_;
  firstFree_ = slot;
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

void DelayedCalls::TakeDue(uint32_t slot) {
  Call& call = pool_[slot];
  call.where = Where::Due;
  due_.push_back(Node{call.due, call.order, slot});
}

// A bucket's calls wait in scheduling order, so few are out of due order.
void DelayedCalls::SortRun(size_t first) {
  const auto begin = due_.begin() + static_cast<std::ptrdiff_t>(first);
  if (due_.size() - first > kShortRun) {
    SortLongRun(first);
    return;
  }
  for (auto it = begin + 1; it < due_.end(); ++it) {
    if (!Earlier(*it, *(it - 1))) continue;
    const Node node = *it;
    auto at = it;
    for (; at != begin && Earlier(node, *(at - 1)); --at) *at = *(at - 1);
    *at = node;
  }
}

void DelayedCalls::SortLongRun(size_t first) {
  std::sort(due_.begin() + static_cast<std::ptrdiff_t>(first), due_.end(), Earlier);
}

// Buckets come up in time order: sorting each bucket's due calls sorts them all.
void DelayedCalls::GatherDue(double now) {
  due_.clear();
  const int64_t nowBucket = static_cast<int64_t>(now * kBucketsPerSecond);
  // After a step longer than the wheel's reach every bucket is due, each looked at once.
  const int64_t last = std::min(nowBucket, cursor_ + kBuckets - 1);
  for (int64_t bucket = cursor_; bucket <= last; ++bucket) {
    const uint32_t index = static_cast<uint32_t>(static_cast<uint64_t>(bucket) % kBuckets);
    uint32_t& first = wheel_[index];
    if (first == kNone) continue;
    const size_t run = due_.size();
    if (bucket < nowBucket) {
      // Ends before now: every call in it is due.
      for (uint32_t slot = first; slot != kNone; slot = pool_[slot].nextInBucket) TakeDue(slot);
      first = kNone;
    } else {
      for (uint32_t slot = first; slot != kNone;) {
        const uint32_t next = pool_[slot].nextInBucket;
        if (pool_[slot].due <= now) {
          Unlink(slot);
          TakeDue(slot);
        }
        slot = next;
      }
    }
    SortRun(run);
  }
  // Far calls are due now only after a step beyond the wheel's reach: they join the rest.
  if (!far_.empty() && far_[0].due <= now) [[unlikely]]
    TakeDueFarCalls(now);
  cursor_ = std::max(cursor_, nowBucket);
}

void DelayedCalls::TakeDueFarCalls(double now) {
  while (!far_.empty() && far_[0].due <= now) {
    const Node top = far_[0];
    std::pop_heap(far_.begin(), far_.end(), Later{});
    far_.pop_back();
    if (!IsCurrent(top)) continue;  // cancelled
    --farLive_;
    TakeDue(top.slot);
  }
  std::sort(due_.begin(), due_.end(), Earlier);
}

void DelayedCalls::MoveNearCalls() {
  const double reach = static_cast<double>(cursor_ + kBuckets) / kBucketsPerSecond;
  while (!far_.empty() && far_[0].due < reach) {
    const Node top = far_[0];
    std::pop_heap(far_.begin(), far_.end(), Later{});
    far_.pop_back();
    if (!IsCurrent(top)) continue;  // cancelled
    --farLive_;
    Link(top.slot);
  }
}

// Once stale nodes outnumber live far calls, one pass drops them all: a game that schedules and
// cancels far calls over and over keeps a heap of about twice its live ones.
void DelayedCalls::DropStaleNodes() {
  std::erase_if(far_, [&](const Node& n) { return !IsCurrent(n); });
  std::make_heap(far_.begin(), far_.end(), Later{});
}

[[gnu::flatten]] void DelayedCalls::Tick() {
  // The calls due now are taken before any runs: whatever they schedule waits in the wheel for
  // the next frame's phase, and whatever they cancel is skipped.
  GatherDue(world_.Time().GameTime() + kDueTolerance);
  if (!far_.empty() && far_[0].due * kBucketsPerSecond < static_cast<double>(cursor_ + kBuckets)) [[unlikely]]
    MoveNearCalls();
  for (const Node& node : due_) {
    if (!IsCurrent(node)) continue;  // cancelled by an earlier call
    Call& call = pool_[node.slot];
    Component* host = call.host;
    const MethodInfo* method = call.method;
    // Rescheduled before the call, so the method can cancel its own next turn; the turn keeps
    // its place in the schedule whether or not the call throws.
    if (call.rate > 0.0f) {
      call.due += call.rate;
      call.order = nextOrder_++;
      Enter(node.slot);
    } else {
      Release(node.slot);
    }
    static const MethodArg none;
    world_.Guarded(*host, method->name.c_str(), [&] { method->call(*host, none); });
  }
  if (far_.size() > 2 * farLive_ + 32) [[unlikely]]
    DropStaleNodes();
}

// ---------------------------------------------------------------- the component's side

// The scheduling of a call, in one piece: a game that schedules many pays for no calls between.
[[gnu::flatten]] void Component::Invoke(std::string_view method, float delay) {
  World().Calls().Invoke(*this, method, delay);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  World().Calls().InvokeRepeating(*this, method, delay, rate);
}

void Component::CancelInvoke(std::string_view method) { World().Calls().Cancel(*this, method); }

void Component::CancelInvoke() { World().Calls().CancelAllOf(*this); }

bool Component::IsInvoking(std::string_view method) const { return World().Calls().IsInvoking(*this, method); }

}  // namespace engine
