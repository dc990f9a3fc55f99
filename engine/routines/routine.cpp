/*
 * Counts the handles to a shared Core and destroys the coroutine frame separately from it, so a
 * handle can still answer IsDone after the frame has gone. Awaiting records in the promise what to
 * wait for, and the scheduler reads that record to decide when to resume.
 */
#include "engine/routines/routine.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

Routine::Routine(Core& core) : core_(&core) { ++core.refs; }

Routine::Routine(const Routine& other) : core_(other.core_) {
  if (core_) ++core_->refs;
}

Routine::Routine(Routine&& other) noexcept : core_(std::exchange(other.core_, nullptr)) {}

// The parameter is already a copy or a moved handle, so self-assignment is harmless and the old
// core is released when the parameter dies.
Routine& Routine::operator=(Routine other) noexcept {
  std::swap(core_, other.core_);
  return *this;
}

Routine::~Routine() { Release(); }

void Routine::Release() {
  Core* core = std::exchange(core_, nullptr);
  if (!core || --core->refs != 0) return;
  // The frame goes before the core, because the promise's destructor writes to the core.
  DestroyFrame(*core);
  delete core;
}

void Routine::DestroyFrame(Core& core) {
  // Clearing the pointer first makes a nested call, from a local's destructor, do nothing.
  if (promise_type* promise = std::exchange(core.promise, nullptr))
    coro::coroutine_handle<promise_type>::from_promise(*promise).destroy();
}

bool Routine::IsRunning() const { return core_ && core_->state == State::Running; }

bool Routine::IsDone() const { return core_ && core_->state == State::Done; }

// The core is made with the frame and kept by the first handle, get_return_object's.
Routine::promise_type::promise_type() : core_(new Core) { core_->promise = this; }

Routine::promise_type::~promise_type() {
  core_->promise = nullptr;
  core_->state = State::Done;
}

void Routine::promise_type::unhandled_exception() {
  std::string what;
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "an exception that is not a std::exception";
  }
  // The host may already be gone when the routine destroyed its own object before failing.
  const Component* host = host_.Lock();
  const std::string type = host ? std::string(host->TypeName()) : std::string("a destroyed component");
  const std::string object = host ? host->Object().Name() : std::string();
  world_->Log().Error("Routine of " + type + " on '" + object + "' failed: " + what, object);
}

void Routine::promise_type::BeginWait(Kind kind, float seconds) {
  const Time& time = world_->Time();
  wait_ = kind;
  // Even a wait of zero seconds begun in frame 10 is not due before frame 11.
  earliestFrame_ = time.FrameCount() + 1;
  until_ = (kind == Kind::RealTime ? time.RealTime() : time.GameTime()) + seconds;
}

bool Routine::promise_type::RoutineAwaiter::await_suspend(coro::coroutine_handle<>) {
  if (Component* host = routine.host_.Lock(); host && !awaited.IsRunning()) host->StartRoutine(awaited);
  // A refused start, or a routine that finished within its first step, leaves nothing to wait for:
  // returning false resumes the awaiting routine at once.
  if (!awaited.IsRunning()) return false;
  routine.BeginWait(Kind::Routine, 0.0f);
  routine.awaited_ = std::move(awaited);
  return true;
}

}  // namespace engine
