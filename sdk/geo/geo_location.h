// The IP-geolocation half of the country-flag package as the game sees it: an asynchronous
// lookup of the device's country with a network-error flag.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace sdk {

struct LocationRecord {
  std::string countryCode;  // two upper-case letters; empty with a network error
};

class GeoLocation {
 public:
  using Callback = std::function<void(const LocationRecord& record, bool networkError)>;

  virtual ~GeoLocation() = default;
  // Starts a lookup hosted by `host`: `done` runs later, on the main thread, unless the host
  // has been destroyed by then (the answer is then dropped).
  virtual void RequestLocation(engine::Component& host, Callback done) = 0;
};

}  // namespace sdk
