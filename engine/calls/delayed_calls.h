// Delayed and repeating calls of registered component methods, by name, in game time (they
// stand still at time scale 0). Due calls run in the calls phase of a frame in due order, ties
// in the order they were scheduled. A call scheduled during the phase, and the next turn of a
// repeating call, wait for the next frame's phase at the earliest, so no schedule can loop
// within one frame. Calls survive deactivation and disabling of their component; they end when
// cancelled or when it is destroyed. Storage is reused, so a steady schedule costs no allocation.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class World;
class Component;
struct MethodInfo;

class DelayedCalls {
 public:
  explicit DelayedCalls(World& world) : world_(world) {}
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  // Calls `method` of `host` once, `delay` seconds of game time from now. A method the type
  // registry does not know for the host's type, or one that takes an argument, is reported
  // in the log and nothing is scheduled.
  void Invoke(Component& host, std::string_view method, float delay);
  // As Invoke, then again every `rate` seconds; a rate of 0 or less is reported in the log and
  // nothing is scheduled.
  void InvokeRepeating(Component& host, std::string_view method, float delay, float rate);
  void Cancel(Component& host, std::string_view method);
  // Cancels every call of `host` (CancelInvoke(), its destruction). A host without pending
  // calls costs nothing; one with some is searched for only up to its last call.
  void CancelAllOf(Component& host);
  bool IsInvoking(const Component& host, std::string_view method) const;

  // Runs the calls that are due; called once per frame by the world.
  void Tick();

 private:
  struct Call {
    Handle<Component> host;
    const MethodInfo* method;
    double due;    // game time
    float rate;    // 0 for a call made once
    uint64_t order;
  };
  const MethodInfo* FindCallable(Component& host, std::string_view method) const;
  void Schedule(Call call);
  // Removes the calls of `host` that `match` accepts, keeping the order of the rest.
  template <class Match>
  void Erase(Component& host, Match match);

  World& world_;
  std::vector<Call> calls_;  // by due time, then by order
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
