/*
 * Imitates an SDK's start-up by counting engine frames and passes events to a sink once it is
 * over. Init queues a callback and sets the frame to finish at; Tick, driven by the pump, calls
 * Complete when that frame comes, which opens LogAppEvent and runs the queue.
 */
#include "sdk/social/local_social_sdk.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "sdk/social/app_event_names.h"

namespace sdk {

LocalSocialSdk::LocalSocialSdk(engine::World& world, std::shared_ptr<AppEventSink> sink, int initDelayFrames)
    : world_(world),
      sink_(std::move(sink)),
      initDelayFrames_(initDelayFrames),
      pump_(world, "SocialSdk", [this] { Tick(); }) {
  if (!sink_) throw std::invalid_argument("social SDK: no app-event sink given");
  if (initDelayFrames_ < 1) throw std::invalid_argument("social SDK: the initialisation delay must be one frame or more");
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
  callbacks_.push_back(std::move(onInitComplete));
  // Only the first Init of a round sets the frame: with a delay of 3, calls at frames 10 and 12
  // both complete at 13. initialized_ is left alone, so a repeated Init does not interrupt
  // logging.
  if (!pending_) {
    pending_ = true;
    completeAtFrame_ = world_.Time().FrameCount() + static_cast<uint64_t>(initDelayFrames_);
  }
}

void LocalSocialSdk::ActivateApp() { LogAppEvent(app_event_names::ActivatedApp, 0.0f, {}); }

void LocalSocialSdk::LogAppEvent(std::string_view name, float valueToSum, const AppEventParameters& parameters) {
  if (!initialized_) return;
  auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const AppEvent& e) { return e.name == name; });
  if (kept == kept_.end()) kept = kept_.insert(kept_.end(), AppEvent{std::string(name), 0.0f, {}});
  kept->valueToSum = valueToSum;
  kept->parameters = parameters;
  sink_->Write(*kept);
}

void LocalSocialSdk::Tick() {
  if (pending_ && world_.Time().FrameCount() >= completeAtFrame_) Complete();
}

void LocalSocialSdk::Complete() {
  // Both flags change before the callbacks run, so a callback can log events at once.
  initialized_ = true;
  pending_ = false;
  // A callback may call Init again (the app resumed meanwhile): that one waits for its own turn.
  std::vector<std::function<void()>> callbacks = std::move(callbacks_);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  callbacks_.clear();
  // Each callback is guarded so one failing cannot keep the next (the move into the game,
  // say) from running.
  for (auto& callback : callbacks) {
    // Calling an empty std::function would throw and be logged as a failure.
    if (!callback) continue;
    try {
      callback();
    } catch (const std::exception& e) {
      world_.Log().Error(std::string("social SDK: an initialisation callback failed: ") + e.what());
    }
  }
}

}  // namespace sdk
