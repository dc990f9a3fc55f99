#include "engine/routines/routine.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

Routine::Routine(promise_type& promise) : promise_(&promise) { ++promise.refs_; }

Routine::Routine(const Routine& other) : promise_(other.promise_) {
  if (promise_) ++promise_->refs_;
}

Routine::Routine(Routine&& other) noexcept : promise_(std::exchange(other.promise_, nullptr)) {}

Routine& Routine::operator=(Routine other) noexcept {
  std::swap(promise_, other.promise_);
  return *this;
}

Routine::~Routine() { Release(); }

void Routine::Release() {
  promise_type* promise = std::exchange(promise_, nullptr);
  if (promise && --promise->refs_ == 0)
    std::coroutine_handle<promise_type>::from_promise(*promise).destroy();
}

bool Routine::IsRunning() const { return promise_ && promise_->state_ == promise_type::State::Running; }

bool Routine::IsDone() const { return promise_ && promise_->state_ == promise_type::State::Done; }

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
  earliestFrame_ = time.FrameCount() + 1;
  until_ = (kind == Kind::RealTime ? time.RealTime() : time.GameTime()) + seconds;
}

bool Routine::promise_type::RoutineAwaiter::await_suspend(std::coroutine_handle<>) {
  if (Component* host = routine.host_.Lock(); host && !awaited.IsRunning()) host->StartRoutine(awaited);
  if (!awaited.IsRunning()) return false;
  routine.BeginWait(Kind::Routine, 0.0f);
  routine.awaited_ = std::move(awaited);
  return true;
}

}  // namespace engine
