// The outside SDKs one world talks to: the social app-event log, attribution, the ad
// mediation SDK (its operations and its callbacks), geolocation, the country flags, the
// local notifications with the device's clock, and the localization package. The front end (or a test) makes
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
class AdMediationSdk;
class GeoLocation;
class FlagAtlas;
class LocalNotificationService;
class WallClock;
class Localization;
}  // namespace sdk

namespace GameLogic {

struct OutsideServices {
  sdk::SocialSdk* social = nullptr;
  sdk::AttributionSdk* attribution = nullptr;
  sdk::AdCallbacks* ads = nullptr;
  sdk::AdMediationSdk* adMediation = nullptr;
  sdk::GeoLocation* geoLocation = nullptr;
  const sdk::FlagAtlas* flags = nullptr;
  sdk::LocalNotificationService* notifications = nullptr;
  const sdk::WallClock* clock = nullptr;
  sdk::Localization* localization = nullptr;

  // The slot of `world`; every pointer is null until installed.
  static OutsideServices& Of(engine::World& world);

  // The installed SDK; each throws engine::MissingReferenceError naming the one not installed.
  sdk::SocialSdk& Social() const;
  sdk::AttributionSdk& Attribution() const;
  sdk::AdCallbacks& Ads() const;
  sdk::AdMediationSdk& AdMediation() const;
  sdk::GeoLocation& Geo() const;
  const sdk::FlagAtlas& Flags() const;
  sdk::LocalNotificationService& Notifications() const;
  const sdk::WallClock& Clock() const;
  sdk::Localization& Localization() const;
};

}  // namespace GameLogic
