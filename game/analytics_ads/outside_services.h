// The outside SDKs one world talks to: the social app-event log, attribution, the ad
// mediation callbacks, geolocation and the country flags. The front end (or a test) makes
// them, keeps them alive while the world runs, and installs them here before the start-up
// scene is built; the game reaches an SDK only through this slot.
#pragma once

namespace engine {
class World;
}

namespace sdk {
class SocialSdk;
class AttributionSdk;
struct AdCallbacks;
class GeoLocation;
class FlagAtlas;
}  // namespace sdk

namespace GameLogic {

struct OutsideServices {
  sdk::SocialSdk* social = nullptr;
  sdk::AttributionSdk* attribution = nullptr;
  sdk::AdCallbacks* ads = nullptr;
  sdk::GeoLocation* geoLocation = nullptr;
  const sdk::FlagAtlas* flags = nullptr;

  // The slot of `world`; every pointer is null until installed.
  static OutsideServices& Of(engine::World& world);

  // The installed SDK; each throws engine::MissingReferenceError naming the one not installed.
  sdk::SocialSdk& Social() const;
  sdk::AttributionSdk& Attribution() const;
  sdk::AdCallbacks& Ads() const;
  sdk::GeoLocation& Geo() const;
  const sdk::FlagAtlas& Flags() const;
};

}  // namespace GameLogic
