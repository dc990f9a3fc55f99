// Country codes and flags for the racers: the device's own country, looked up once when the
// services start, a random country for each computer opponent, and the flag of a code.
// The lookup is hosted by the services container; its answer arrives on a later frame, or
// never. Only a real country code is taken from the answer: anything else is reported and
// leaves PlayerLocation as it was.
#pragma once

#include <string>
#include <vector>

#include "game/core/services/a_service.h"
#include "sdk/geo/flag_atlas.h"
#include "sdk/geo/geo_location.h"

namespace engine {
class Component;
class TypeRegistry;
}  // namespace engine

namespace GameLogic::Services {

class PlayerLocationService : public GameCore::Services::AService {
 public:
  static void Register(engine::TypeRegistry& types);

  // Takes every country code of the flag package and starts the location request.
  void Init() override;

  // Once initialised, asks for the device's location; a good answer becomes PlayerLocation.
  void GetPlayerLocation();
  // Passes a location request through: `monoTherad` hosts it, `Done` gets the answer.
  void GetPlayerLocation(engine::Component& monoTherad, sdk::GeoLocation::Callback Done);
  // A code drawn uniformly from _codes; throws std::out_of_range when the list is empty.
  const std::string& GetRandomCode();
  // The flag of a country code in either case; nullptr for a code the package has no flag for.
  const sdk::FlagSprite* GetFlag(const std::string& countryCode) const;

  const std::string& PlayerLocation() const { return _playerLocation; }

  std::vector<std::string> _codes{"ru", "us"};
  bool _isInitialized = false;
  std::string _playerLocation;

 private:
  void TakeLocation(const sdk::LocationRecord& record, bool networkError);
};

}  // namespace GameLogic::Services
