/*
 * Holds one set of SDK pointers per world and gives checked access to them. Of finds the world's
 * slot, and each accessor passes its pointer through Installed, so callers get a reference or an
 * exception and need no null check of their own.
 */
#include "game/analytics_ads/outside_services.h"

#include <string>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace GameLogic {
namespace {

// The text completes the sentence "no ... has been installed for this world", so it is worded
// without an article. T is deduced with its constness, which lets the flags and the clock stay
// const.
template <class T>
T& Installed(T* sdk, const char* what) {
  if (!sdk) throw engine::MissingReferenceError(std::string("no ") + what + " has been installed for this world");
  return *sdk;
}

}  // namespace

OutsideServices& OutsideServices::Of(engine::World& world) { return world.PerWorld<OutsideServices>(); }

sdk::SocialSdk& OutsideServices::Social() const { return Installed(social, "social SDK"); }
sdk::AttributionSdk& OutsideServices::Attribution() const { return Installed(attribution, "attribution SDK"); }
sdk::AdCallbacks& OutsideServices::Ads() const { return Installed(ads, "ad mediation SDK's callback list"); }
sdk::AdMediationSdk& OutsideServices::AdMediation() const { return Installed(adMediation, "ad mediation SDK"); }
sdk::GeoLocation& OutsideServices::Geo() const { return Installed(geoLocation, "geolocation service"); }
const sdk::FlagAtlas& OutsideServices::Flags() const { return Installed(flags, "country flag atlas"); }
sdk::LocalNotificationService& OutsideServices::Notifications() const {
  return Installed(notifications, "local-notification service");
}
const sdk::WallClock& OutsideServices::Clock() const { return Installed(clock, "wall clock"); }
sdk::Localization& OutsideServices::Localization() const { return Installed(localization, "localization package"); }

}  // namespace GameLogic
