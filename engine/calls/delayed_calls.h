// Delayed and repeating calls of registered component methods, by name, in game time (they
// stand still at time scale 0). Due calls run in the calls phase of a frame in due order, ties
// in the order they were scheduled. A call scheduled during the phase, and the next turn of a
// repeating call, wait for the next frame's phase at the earliest, so no schedule can loop
// within one frame. Calls survive deactivation and disabling of their component; they end when
// cancelled or when it is destroyed. Storage is reused, so a steady schedule costs no allocation.
// The schedule is a binary heap with each host's calls linked from an index by host: scheduling
// and cancelling cost O(log n) in the number of calls, and a host without calls costs nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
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
  static constexpr uint32_t kHeld = 0xfffffffeu;  // out of the heap until the calls phase ends
  struct Call {
    Handle<Component> host;
    const MethodInfo* method = nullptr;
    double due = 0.0;  // game time
    float rate = 0.0f;  // 0 for a call made once
    uint64_t order = 0;
    uint32_t heapIndex = kNone;  // kNone: the slot is free
    uint32_t prevOfHost = kNone;
    uint32_t nextOfHost = kNone;
  };
  const MethodInfo* FindCallable(Component& host, std::string_view method) const;
  void Schedule(Component& host, const MethodInfo* method, double due, float rate);
  bool Earlier(uint32_t a, uint32_t b) const;
  void Place(size_t at, uint32_t slot);
  void SiftUp(size_t at);
  void SiftDown(size_t at);
  void Push(uint32_t slot);
  void Unheap(uint32_t slot);
  // Takes the call out of the schedule and of its host's list, and frees its slot.
  void Release(uint32_t slot);

  World& world_;
  std::vector<Call> pool_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> heap_;  // slots, earliest (due time, then order) first
  std::vector<uint32_t> held_;  // due calls scheduled during this calls phase
  std::unordered_map<const Component*, uint32_t> byHost_;  // first slot of each host's calls
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
