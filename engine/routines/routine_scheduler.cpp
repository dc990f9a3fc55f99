#include "engine/routines/routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Frame steps that add up to a wait land on it despite float rounding.
constexpr double kWaitTolerance = 1e-6;
}  // namespace

bool RoutineScheduler::IsUnstarted(const Routine& routine) {
  return routine.core_ && routine.core_->state == Routine::State::Created;
}

void RoutineScheduler::Start(const Routine& routine, Component& host) {
  if (!IsUnstarted(routine)) return;
  Promise& p = *routine.core_->promise;
  p.core_->state = Routine::State::Running;
  p.host_ = Handle<Component>(host);
  p.world_ = &world_;
  p.nextHosted = host.hostedRoutines_;
  p.prevHosted = nullptr;
  if (p.nextHosted) p.nextHosted->prevHosted = &p;
  host.hostedRoutines_ = &p;
  p.slot_ = running_.size();
  running_.push_back(routine);
  Step(p);
}

void RoutineScheduler::Stop(const Routine& routine) {
  if (routine.IsRunning()) End(*routine.core_->promise);
}

void RoutineScheduler::StopHostedBy(const Component& host) {
  // From the head each time: a stopped frame's locals may start or stop routines as they are
  // destroyed, this host's included.
  while (HostedRoutineLink* first = host.hostedRoutines_) End(*static_cast<Promise*>(first));
}

void RoutineScheduler::Tick() {
  // Routines started during this phase have run their first step already.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!running_[i].core_) continue;
    Promise* p = running_[i].core_->promise;
    // A host destroyed without stopping it started the routine from its own destroyed hook.
    if (!p->host_.Lock()) {
      End(*p);
      continue;
    }
    if (!IsDue(*p)) continue;
    p->awaited_ = Routine();
    Step(*p);
  }
  std::erase(running_, Routine());
  for (size_t i = 0; i < running_.size(); ++i) running_[i].core_->promise->slot_ = i;
}

bool RoutineScheduler::IsDue(const Promise& p) const {
  const Time& time = world_.Time();
  if (time.FrameCount() < p.earliestFrame_) return false;
  switch (p.wait_) {
    case Promise::Kind::Frame: return true;
    case Promise::Kind::GameTime: return time.GameTime() + kWaitTolerance >= p.until_;
    case Promise::Kind::RealTime: return time.RealTime() + kWaitTolerance >= p.until_;
    case Promise::Kind::Routine: return !p.awaited_.IsRunning();
  }
  return true;
}

void RoutineScheduler::Step(Promise& p) {
  // Held for the step: the frame outlives anything the step does to the handles of it.
  const Routine executing(*p.core_);
  Core& core = *p.core_;
  auto frame = coro::coroutine_handle<Promise>::from_promise(p);
  core.executing = true;
  frame.resume();
  core.executing = false;
  if (core.state == Routine::State::Running && frame.done()) End(p);
  else if (core.state == Routine::State::Done) Routine::DestroyFrame(core);
}

void RoutineScheduler::End(Promise& p) {
  // Off its host's list before anything else: the frame, and the promise in it, may go below.
  Unlink(p);
  Core& core = *p.core_;
  core.state = Routine::State::Done;
  p.awaited_ = Routine();
  // Taken out of the slot first, and the frame destroyed before the slot's reference goes:
  // the frame's locals may reach back into this scheduler as they are destroyed.
  const Routine slot = std::move(running_[p.slot_]);
  if (!core.executing) Routine::DestroyFrame(core);
}

void RoutineScheduler::Unlink(Promise& p) {
  if (p.prevHosted) {
    p.prevHosted->nextHosted = p.nextHosted;
  } else if (Component* host = p.host_.Lock(); host && host->hostedRoutines_ == &p) {
    host->hostedRoutines_ = p.nextHosted;
  }
  if (p.nextHosted) p.nextHosted->prevHosted = p.prevHosted;
  p.nextHosted = nullptr;
  p.prevHosted = nullptr;
}

}  // namespace engine
