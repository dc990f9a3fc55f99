#include "game/players/views/country_flag_sprite.h"

#include <gtest/gtest.h>

#include "sdk/geo/flag_atlas.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Components {
namespace {

TEST(CountryFlagSprite, CutsTheCountrysFlagFromTheShippedAtlas) {
  const sdk::FlagAtlas atlas = views_test::ShippedFlagAtlas();
  const sdk::FlagSprite& ru = *atlas.Find("RU");
  const engine::Sprite flagOfRu{"flags/flag_atlas.png", ru.x, ru.y, ru.width, ru.height};
  const struct {
    const char* code;
    engine::Sprite sprite;
  } cases[] = {
      {"RU", flagOfRu},
      {"ru", flagOfRu},
      {"", {}},     // a player whose location never came
      {"XX", {}},   // two letters, but no country
      {"RUS", {}},  // not a short code
  };
  for (const auto& c : cases) EXPECT_EQ(CountryFlagSprite(atlas, c.code), c.sprite) << '"' << c.code << '"';
  EXPECT_NE(CountryFlagSprite(atlas, "US"), flagOfRu);
}

}  // namespace
}  // namespace GameLogic::Components
