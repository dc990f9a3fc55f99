#include "engine/calls/delayed_calls.h"

#include <algorithm>
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Frame steps that add up to a delay land on it despite float rounding.
constexpr double kDueTolerance = 1e-6;
}  // namespace

void DelayedCalls::Invoke(Component& host, std::string_view method, float delay) {
  if (const MethodInfo* m = FindCallable(host, method))
    Schedule({Handle<Component>(host), m, world_.Time().GameTime() + delay, 0.0f, 0});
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
  Schedule({Handle<Component>(host), m, world_.Time().GameTime() + delay, rate, 0});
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

void DelayedCalls::Schedule(Call call) {
  call.order = nextOrder_++;
  if (Component* host = call.host.Lock()) ++host->pendingCalls_;
  // After every call due at the same time: ties keep their scheduling order.
  auto at = std::upper_bound(calls_.begin(), calls_.end(), call.due,
                             [](double due, const Call& c) { return due < c.due; });
  calls_.insert(at, std::move(call));
}

void DelayedCalls::Cancel(Component& host, std::string_view method) {
  if (host.pendingCalls_ == 0) return;
  Erase(host, [&](const Call& c) { return c.method->name == method; });
}

void DelayedCalls::CancelAllOf(Component& host) {
  if (host.pendingCalls_ == 0) return;
  Erase(host, [](const Call&) { return true; });
}

template <class Match>
void DelayedCalls::Erase(Component& host, Match match) {
  // The schedule is searched only as far as the host's last pending call.
  size_t left = host.pendingCalls_;
  auto kept = calls_.begin();
  auto it = calls_.begin();
  for (; it != calls_.end() && left > 0; ++it) {
    const bool hosts = it->host.Lock() == &host;
    if (hosts) --left;
    if (hosts && match(*it)) {
      --host.pendingCalls_;
      continue;
    }
    if (kept != it) *kept = std::move(*it);
    ++kept;
  }
  calls_.erase(kept, it);
}

bool DelayedCalls::IsInvoking(const Component& host, std::string_view method) const {
  if (host.pendingCalls_ == 0) return false;
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.host.Lock() == &host && c.method->name == method; });
}

void DelayedCalls::Tick() {
  const uint64_t scheduledBefore = nextOrder_;
  const double now = world_.Time().GameTime() + kDueTolerance;
  for (;;) {
    // Searched afresh after each call: the call may have scheduled or cancelled others.
    auto next = std::find_if(calls_.begin(), calls_.end(),
                             [&](const Call& c) { return c.due > now || c.order < scheduledBefore; });
    if (next == calls_.end() || next->due > now) break;
    Call call = std::move(*next);
    calls_.erase(next);
    Component* host = call.host.Lock();
    if (!host) continue;  // scheduled by a component from its own destroyed hook
    --host->pendingCalls_;
    const MethodInfo& method = *call.method;
    // Rescheduled before the call, so the method can cancel its own next turn; the turn keeps
    // its place in the schedule whether or not the call throws.
    if (call.rate > 0.0f) {
      call.due += call.rate;
      Schedule(std::move(call));
    }
    world_.Guarded(*host, method.name.c_str(), [&] { method.call(*host, MethodArg{}); });
  }
}

}  // namespace engine
