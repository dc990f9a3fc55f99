// Delayed and repeating calls of registered component methods, by name, in game time (they
// stand still at time scale 0). Due calls run in the calls phase of a frame in due order, ties
// in the order they were scheduled. A call scheduled during the phase, and the next turn of a
// repeating call, wait for the next frame's phase at the earliest, so no schedule can loop
// within one frame. Calls survive deactivation and disabling of their component; they end when
// cancelled or when it is destroyed. Storage is reused, so a steady schedule costs no allocation.
// The schedule is a binary heap of (due time, order, slot) nodes; a cancelled call leaves its
// node behind, to be dropped when it comes up or when stale nodes outnumber live ones. Each
// host's calls are in a list that starts on the host. Scheduling costs O(log n) in the number
// of calls, cancelling O(1) plus the amortised clean-up, and a host without calls nothing.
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
  void Cancel(const Component& host, std::string_view method);
  // Cancels every call of `host` (CancelInvoke(), its destruction).
  void CancelAllOf(const Component& host);
  bool IsInvoking(const Component& host, std::string_view method) const;

  // Runs the calls that are due; called once per frame by the world.
  void Tick();

 private:
  static constexpr uint32_t kNone = 0xffffffffu;
  struct Call {
    Handle<Component> host;
    const MethodInfo* method = nullptr;  // nullptr: the slot is free
    double due = 0.0;  // game time
    float rate = 0.0f;  // 0 for a call made once
    uint64_t order = 0;  // unique: tells the call's node from one left by an earlier use of its slot
    uint32_t prevOfHost = kNone;
    uint32_t nextOfHost = kNone;
  };
  struct Node {
    double due = 0.0;
    uint64_t order = 0;
    uint32_t slot = 0;
  };
  // The heap's order: std::push_heap keeps the latest at the bottom.
  struct Later {
    bool operator()(const Node& a, const Node& b) const { return a.due != b.due ? a.due > b.due : a.order > b.order; }
  };
  const MethodInfo* FindCallable(Component& host, std::string_view method) const;
  void Schedule(Component& host, const MethodInfo* method, double due, float rate);
  void Push(uint32_t slot);
  bool IsCurrent(const Node& node) const;
  // Takes the call out of its host's list and frees its slot; its node goes stale.
  void Release(uint32_t slot);
  void DropStaleNodes();

  World& world_;
  std::vector<Call> pool_;
  std::vector<uint32_t> free_;
  std::vector<Node> heap_;  // earliest (due time, then order) on top
  std::vector<Node> held_;  // due calls scheduled during this calls phase
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
