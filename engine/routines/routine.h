// Routines: resumable step functions (C++20 coroutines) hosted by a component.
//
//   engine::Routine Countdown(Label& label) {
//     for (int i = 3; i > 0; --i) {
//       label.SetText(std::to_string(i));
//       co_await engine::WaitSeconds(1.0f);
//     }
//   }
//   _worker = StartRoutine(Countdown(label));
//
// Calling a routine function builds the routine without running it. Component::StartRoutine
// runs its first step at once; later steps run in the routines phase of a frame, when the wait
// the routine is suspended on is over. A `Routine` is also a copyable handle to that routine.
// The coroutine frame, with its locals, is destroyed as soon as the routine ends (finished,
// failed or stopped; one that ends itself mid-step goes when that step returns), so no local
// outlives the stop into the destructor of whatever keeps a handle; a routine never started
// goes with its last handle. Handles outlive the frame and then tell that it is done. A routine can await the waits below and other routines
// (`co_await other` goes on at its first turn after `other` has ended); a wait that suspends
// lasts at least until the next frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/hosted_routines.h"
#include "engine/routines/routine_memory.h"

namespace engine {

class Component;
class World;
class RoutineScheduler;

// Continue in the next frame's routines phase.
struct WaitFrame {};

// Continue once this many seconds of game time have passed; stands still at time scale 0.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
};

// Continue once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
  explicit WaitRealSeconds(float s) : seconds(s) {}
  float seconds;
};

class Routine {
 public:
  class promise_type;

  // An empty handle: starting, stopping or awaiting it does nothing.
  Routine() = default;
  Routine(const Routine& other);
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine other) noexcept;
  ~Routine();

  // Started and not yet ended.
  bool IsRunning() const;
  // Ran to its end, was stopped, or failed with an exception.
  bool IsDone() const;

  friend bool operator==(const Routine& a, const Routine& b) { return a.core_ == b.core_; }

 private:
  friend class RoutineScheduler;
  enum class State : uint8_t { Created, Running, Done };
  // What the handles share: it outlives the frame, which it points at while there is one.
  struct Core {
    static void* operator new(std::size_t size) { return routine_memory::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { routine_memory::Give(block, size); }

    int refs = 0;  // handles, the scheduler's slot, and a step in progress
    State state = State::Created;
    bool executing = false;
    promise_type* promise = nullptr;  // nullptr once the frame is destroyed
  };
  // Takes one more reference to `core`.
  explicit Routine(Core& core);
  void Release();
  // Destroys the frame now (its locals run their destructors); idempotent.
  static void DestroyFrame(Core& core);

  Core* core_ = nullptr;
};

// Linked into its host's list while it runs.
class Routine::promise_type : public HostedRoutineLink {
 public:
  promise_type(const promise_type&) = delete;
  promise_type& operator=(const promise_type&) = delete;

  // What a suspended routine waits for.
  enum class Kind : uint8_t { Frame, GameTime, RealTime, Routine };

  promise_type();
  ~promise_type();

  // The coroutine frame, reused from routines that ended.
  static void* operator new(std::size_t size) { return routine_memory::Take(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { routine_memory::Give(frame, size); }

  Routine get_return_object() { return Routine(*core_); }
  coro::suspend_always initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct TimedAwaiter {
    promise_type& routine;
    Kind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) { routine.BeginWait(kind, seconds); }
    void await_resume() const noexcept {}
  };
  // Awaiting a routine never started starts it on the same host first; awaiting one that has
  // ended (or an empty handle) goes straight on.
  struct RoutineAwaiter {
    promise_type& routine;
    Routine awaited;
    bool await_ready() const noexcept { return !awaited.core_ || awaited.IsDone(); }
    bool await_suspend(coro::coroutine_handle<>);
    void await_resume() const noexcept {}
  };

  TimedAwaiter await_transform(WaitFrame) { return {*this, Kind::Frame, 0.0f}; }
  TimedAwaiter await_transform(WaitSeconds w) { return {*this, Kind::GameTime, w.seconds}; }
  TimedAwaiter await_transform(WaitRealSeconds w) { return {*this, Kind::RealTime, w.seconds}; }
  RoutineAwaiter await_transform(Routine other) { return {*this, std::move(other)}; }

 private:
  friend class Routine;
  friend class RoutineScheduler;

  void BeginWait(Kind kind, float seconds);

  Core* core_;
  Kind wait_ = Kind::Frame;
  uint64_t earliestFrame_ = 0;
  double until_ = 0.0;  // game or real time, by `wait_`
  Routine awaited_;
  Handle<Component> host_;
  World* world_ = nullptr;
  size_t slot_ = 0;  // index in the scheduler's list while running
};

}  // namespace engine
