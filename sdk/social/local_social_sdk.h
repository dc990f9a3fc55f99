// The social SDK of desktop and headless runs: events go to a sink (the JSON-lines file on
// desktop, memory in tests). Initialisation completes `initDelayFrames` engine frames after
// Init (at least one), so events logged before then are dropped as on a device.
//
// The sink is handed an event the SDK keeps and refills (one per event name); a sink that keeps
// events copies them.
//
// Nobody needs to tick it: it counts the frames of the world it is given through a pump
// object of its own that survives scene loads (sdk/common/service_pump.h). Completion
// callbacks run in that object's Update; a throwing one is reported in the engine log and the
// others still run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sdk/common/service_pump.h"
#include "sdk/social/app_event_sink.h"
#include "sdk/social/social_sdk.h"

namespace engine {
class World;
}

namespace sdk {

class LocalSocialSdk final : public SocialSdk {
 public:
  // Throws std::invalid_argument for a missing sink or a delay below one frame.
  LocalSocialSdk(engine::World& world, std::shared_ptr<AppEventSink> sink, int initDelayFrames = 1);

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, float valueToSum, const AppEventParameters& parameters) override;

 private:
  void Tick();
  void Complete();

  engine::World& world_;
  std::shared_ptr<AppEventSink> sink_;
  int initDelayFrames_;
  bool initialized_ = false;
  bool pending_ = false;
  uint64_t completeAtFrame_ = 0;
  std::vector<std::function<void()>> callbacks_;
  // The last event of each name, refilled by the next one: its text and the nodes of a
  // dictionary of the same keys are reused, so an event logged mid-race allocates nothing.
  std::vector<AppEvent> kept_;
  ServicePumpHandle pump_;  // last: stopped before the members above go
};

}  // namespace sdk
