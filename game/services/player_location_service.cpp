/*
 * Init fills _codes, raises _isInitialized and then sends the location request. The answer comes
 * back through a callback into TakeLocation, which checks it before changing _playerLocation;
 * until a good one arrives that string keeps its initial empty value. Random codes and flags do
 * not wait for the request.
 */
#include "game/services/player_location_service.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/services/services_container.h"
#include "sdk/geo/country_code.h"
#include "sdk/geo/country_codes.h"

namespace GameLogic::Services {

void PlayerLocationService::Register(engine::TypeRegistry& types) {
  types.Add<PlayerLocationService>("PlayerLocationService", "GameLogic.Services")
      .Base<GameCore::Services::AService>()
      .Field("_codes", &PlayerLocationService::_codes,
             "the country codes opponents are drawn from until Init replaces them with every known code");
}

void PlayerLocationService::Init() {
  const auto& codes = sdk::CountryCodes();
  _codes.assign(codes.begin(), codes.end());
  // Raised before the request, since GetPlayerLocation returns at once while this is false.
  _isInitialized = true;
  GetPlayerLocation();
}

void PlayerLocationService::GetPlayerLocation() {
  if (!_isInitialized) return;
  GameCore::Services::ServicesContainer* container = GameCore::Services::ServicesContainer::Instance(World());
  if (!container)
    throw engine::MissingReferenceError("PlayerLocationService " + Path() +
                                        ": no services container to host the location request");
  // The callback captures this as a plain pointer, so the service must still exist when the answer
  // arrives.
  GetPlayerLocation(*container, [this](const sdk::LocationRecord& record, bool networkError) {
    TakeLocation(record, networkError);
  });
}

void PlayerLocationService::GetPlayerLocation(engine::Component& monoTherad, sdk::GeoLocation::Callback Done) {
  OutsideServices::Of(World()).Geo().RequestLocation(monoTherad, std::move(Done));
}

void PlayerLocationService::TakeLocation(const sdk::LocationRecord& record, bool networkError) {
  // A network failure keeps the previous location without a log line, unlike the bad code below.
  if (networkError) return;
  // Checked in either case but kept as it came: the session table shows the same code, and
  // flags are found in either case.
  const std::optional<std::string> code = sdk::NormalizeCountryCode(record.countryCode);
  // The empty optional is tested first because the second test dereferences it.
  if (!code || !sdk::IsCountryCode(*code)) {
    World().Log().Warning("PlayerLocationService: the location answer \"" + record.countryCode +
                              "\" is not a country code; the player's location stays \"" + _playerLocation + "\"",
                          Path());
    return;
  }
  _playerLocation = record.countryCode;
}

const std::string& PlayerLocationService::GetRandomCode() {
  if (_codes.empty()) throw std::out_of_range("PlayerLocationService " + Path() + ": _codes is empty, no code to draw");
  // The size is an exclusive upper bound: with the two initial codes the index is 0 or 1. The
  // returned reference points into _codes, so running Init again invalidates it.
  return _codes[static_cast<size_t>(World().Random().Range(0, static_cast<int>(_codes.size())))];
}

const sdk::FlagSprite* PlayerLocationService::GetFlag(const std::string& countryCode) const {
  return OutsideServices::Of(World()).Flags().Find(countryCode);
}

}  // namespace GameLogic::Services
