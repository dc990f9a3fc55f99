// The flag of a country as a sprite of the flag package's atlas, for whatever shows racers'
// flags (the floating labels, the results list).
#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace sdk {
class FlagAtlas;
}

namespace GameLogic::Components {

// The atlas image (as a content path) with the rectangle of `countryCode`, in either case; the
// empty sprite for a code the package has no flag for, the empty code included.
engine::Sprite CountryFlagSprite(const sdk::FlagAtlas& atlas, std::string_view countryCode);

}  // namespace GameLogic::Components
