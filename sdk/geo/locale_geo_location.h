// The geolocation of desktop and headless runs: it answers `answerDelayFrames` engine frames
// after the request (at least one) with the territory of the system locale, and with a
// network error when the locale has none. Frames, not game time: the answer comes while the
// game is paused too. Driven by a pump object of its own (sdk/common/service_pump.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "sdk/common/service_pump.h"
#include "sdk/geo/geo_location.h"
#include "sdk/geo/locale_country.h"

namespace engine {
class World;
}

namespace sdk {

class LocaleGeoLocation final : public GeoLocation {
 public:
  // Throws std::invalid_argument for a missing environment or a delay below one frame.
  LocaleGeoLocation(engine::World& world, EnvironmentLookup environment, int answerDelayFrames = 1);

  void RequestLocation(engine::Component& host, Callback done) override;

 private:
  struct Request {
    engine::Handle<engine::Component> host;
    Callback done;
    uint64_t answerAtFrame;
  };

  void Tick();

  engine::World& world_;
  EnvironmentLookup environment_;
  int answerDelayFrames_;
  std::vector<Request> requests_;
  std::vector<Request> due_;
  ServicePumpHandle pump_;  // last: stopped before the members above go
};

}  // namespace sdk
