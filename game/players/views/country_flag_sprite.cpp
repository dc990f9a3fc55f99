#include "game/players/views/country_flag_sprite.h"

#include "engine/files/file_system.h"
#include "sdk/geo/flag_atlas.h"

namespace GameLogic::Components {

engine::Sprite CountryFlagSprite(const sdk::FlagAtlas& atlas, std::string_view countryCode) {
  const sdk::FlagSprite* flag = atlas.Find(countryCode);
  if (!flag) return {};
  // The atlas is the content pack's own: its image lies beside the index in the pack.
  const std::string image =
      engine::JoinPath(engine::ParentPath(sdk::kFlagAtlasIndexPath), engine::FileName(atlas.ImagePath()));
  return {image, flag->x, flag->y, flag->width, flag->height};
}

}  // namespace GameLogic::Components
