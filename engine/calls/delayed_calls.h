// Delayed and repeating calls of registered component methods, by name, in game time (they
// stand still at time scale 0). Due calls run in the calls phase of a frame in due order, ties
// in the order they were scheduled. A call scheduled during the phase, and the next turn of a
// repeating call, wait for the next frame's phase at the earliest, so no schedule can loop
// within one frame. Calls survive deactivation and disabling of their component; they end when
// cancelled or when it is destroyed. Storage is reused, so a steady schedule costs no allocation.
//
// Calls due within the next 8 s wait in a wheel of buckets, one per 1/1024 s of game time, each
// a list through the calls themselves: scheduling and cancelling one costs O(1), and a frame
// looks only at the buckets its time step covers, so calls far from due cost nothing per frame.
// Calls further off wait in a binary heap of (due time, order, slot) nodes (O(log n)) and move
// to the wheel as their bucket comes within its reach; a cancelled one leaves its node behind,
// dropped when it comes up or when stale nodes outnumber live ones. The calls a phase runs are
// taken, and sorted bucket by bucket, when the phase starts. Each host's calls are in a list
// that starts on the host, so a host without calls costs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>


namespace engine {

class World;
class Component;
struct MethodInfo;
struct TypeInfo;

class DelayedCalls {
 public:
  explicit DelayedCalls(World& world);
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  // Calls `method` of `host` once, `delay` seconds of game time from now. A method the type
  // registry does not know for the host's type, one that takes an argument, or a delay that
  // is not a number is reported in the log and nothing is scheduled.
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
  static constexpr double kBucketsPerSecond = 1024.0;  // a power of two: bucket edges are exact
  static constexpr uint32_t kBuckets = 8192;           // the wheel reaches 8 s ahead
  enum class Where : uint8_t { Free, Wheel, Far, Due };
  struct Call {
    Component* host = nullptr;  // alive while the call is: the host's end cancels its calls
    const MethodInfo* method = nullptr;
    double due = 0.0;  // game time
    float rate = 0.0f;  // 0 for a call made once
    Where where = Where::Free;
    uint64_t order = 0;  // unique: tells the call's node from one left by an earlier use of its slot
    uint32_t prevOfHost = kNone;
    uint32_t nextOfHost = kNone;
    // In the wheel, a bucket's calls in the order they came: the first one's prevInBucket is
    // the last one. A free slot's nextInBucket is the next free one.
    uint32_t bucket = 0;
    uint32_t prevInBucket = kNone;
    uint32_t nextInBucket = kNone;
  };
  struct Node {
    double due = 0.0;
    uint64_t order = 0;
    uint32_t slot = 0;
  };
  static bool Earlier(const Node& a, const Node& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; }
  // The far heap's order: std::push_heap keeps the latest at the bottom.
  struct Later {
    bool operator()(const Node& a, const Node& b) const { return Earlier(b, a); }
  };
  // The last callable method found per type and name length: a host that calls the same
  // method again and again (a call that schedules its next turn) finds it without a search.
  struct Found {
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
  };
  Found& FoundFor(const TypeInfo* type, std::string_view method);
  const MethodInfo* FindCallable(Component& host, std::string_view method, float delay);
  [[gnu::noinline]] const MethodInfo* FindCallableAfresh(Component& host, std::string_view method, float delay);
  // Out of the way of the calls that are fine.
  [[gnu::cold, gnu::noinline]] void ReportBadCall(Component& host, std::string_view method, const MethodInfo* found) const;
  void Schedule(Component& host, const MethodInfo* method, double due, float rate);
  [[gnu::noinline]] void GrowPool();
  // Puts a call in the wheel, or in the far heap when its bucket is beyond the wheel's reach.
  void Enter(uint32_t slot);
  [[gnu::noinline]] void EnterFar(uint32_t slot);
  // A call within the wheel's reach goes last in its bucket, one already due in the earliest.
  void Link(uint32_t slot);
  void Unlink(uint32_t slot);
  bool IsCurrent(const Node& node) const;
  // Takes the due calls out of the wheel and the far heap into due_, sorted.
  void GatherDue(double now);
  void TakeDue(uint32_t slot);
  // Sorts due_ from `first` on: one bucket's due calls.
  void SortRun(size_t first);
  [[gnu::noinline]] void SortLongRun(size_t first);
  [[gnu::noinline]] void TakeDueFarCalls(double now);
  // Moves the far calls whose bucket the wheel now reaches into it.
  [[gnu::noinline]] void MoveNearCalls();
  // Takes the call out of its host's list and frees its slot.
  void Release(uint32_t slot);
  [[gnu::noinline]] void DropStaleNodes();

  World& world_;
  std::vector<Call> pool_;
  uint32_t firstFree_ = kNone;
  std::array<uint32_t, kBuckets> wheel_;  // first call of each bucket
  int64_t cursor_ = 0;                    // the earliest bucket that may hold a call
  std::vector<Node> far_;                 // earliest (due time, then order) on top
  size_t farLive_ = 0;                    // live calls in far_
  std::vector<Node> due_;                 // this phase's calls
  uint64_t nextOrder_ = 0;
  std::array<Found, 64> found_{};
};

}  // namespace engine
