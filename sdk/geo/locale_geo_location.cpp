/*
 * Queues country lookups and answers them from a per-frame tick. RequestLocation stamps each with
 * the frame it falls due, and Tick, called by the pump object, moves the due ones aside, reads the
 * locale and runs their callbacks.
 */
#include "sdk/geo/locale_geo_location.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace sdk {

LocaleGeoLocation::LocaleGeoLocation(engine::World& world, EnvironmentLookup environment, int answerDelayFrames)
    : world_(world),
      environment_(std::move(environment)),
      answerDelayFrames_(answerDelayFrames),
      pump_(world, "GeoLocation", [this] { Tick(); }) {
  // The pump already exists here; a throw destroys it with the other members, which stops its
  // tick.
  if (!environment_) throw std::invalid_argument("geolocation: no environment lookup given");
  if (answerDelayFrames_ < 1) throw std::invalid_argument("geolocation: the answer delay must be one frame or more");
}

void LocaleGeoLocation::RequestLocation(engine::Component& host, Callback done) {
  // Asked in frame 100 with a delay of 1, a lookup falls due in frame 101.
  requests_.push_back({engine::Handle<engine::Component>(host), std::move(done),
                       world_.Time().FrameCount() + static_cast<uint64_t>(answerDelayFrames_)});
}

void LocaleGeoLocation::Tick() {
  if (requests_.empty()) return;
  const uint64_t frame = world_.Time().FrameCount();
  // Answers may start new requests: take the due ones out before calling back.
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (it->answerAtFrame <= frame) {
      due_.push_back(std::move(*it));
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  for (Request& request : due_) {
    // A host destroyed since the request gets no answer, and an empty callback would throw if
    // called.
    if (request.host.IsMissing() || !request.done) continue;
    const std::optional<std::string> country = LocaleCountry(environment_);
    // Caught per request, so one failing callback does not keep the rest from their answers.
    try {
      request.done(LocationRecord{country.value_or(std::string())}, !country.has_value());
    } catch (const std::exception& e) {
      world_.Log().Error(std::string("geolocation: a lookup callback failed: ") + e.what());
    }
  }
  due_.clear();
}

}  // namespace sdk
