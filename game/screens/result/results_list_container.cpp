/*
 * Fills one row from a session entry: UpdateUI picks the name, the flag and the background, and
 * CutName shortens the name by walking its UTF-8 bytes while counting UTF-16 units. Nothing is
 * remembered between calls. UpdateUI sets the text and both pictures anew every time, so a row can
 * be given to another racer.
 */
#include "game/screens/result/results_list_container.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/text_element.h"
#include "engine/ui/image.h"
#include "game/analytics_ads/outside_services.h"
#include "game/players/views/country_flag_sprite.h"
#include "game/players/views/required_field.h"
#include "game/services/player_location_service.h"
#include "game/session/session_player_entry.h"

namespace UILogic::ResultScreen {

using GameLogic::Components::RequiredField;

void ResultsListContainer::Register(engine::TypeRegistry& types) {
  types.Add<ResultsListContainer>("ResultsListContainer", "UILogic.ResultScreen")
      .Base<UIC::UIContainer>()
      .Field("_name", &ResultsListContainer::_name, "racer name")
      .Field("_flag", &ResultsListContainer::_flag, "the racer's country flag")
      .Field("_backGround", &ResultsListContainer::_backGround, "row background")
      .Field("_lostBack", &ResultsListContainer::_lostBack, "background of an eliminated racer's row")
      .Field("_wonBack", &ResultsListContainer::_wonBack, "background of a finisher's row")
      .Field("_locationService", &ResultsListContainer::_locationService, "gives flags by country code")
      .Field("_actualPlayerName", &ResultsListContainer::_actualPlayerName, "the player's nickname")
      .Field("_actualPlayerID", &ResultsListContainer::_actualPlayerID, "the player's racer id");
}

void ResultsListContainer::UpdateUI(const GameLogic::Data::SessionPlayerEntry& data, bool isLost) {
  // The player's row is found by id, not by name, so an opponent with the same nickname still
  // shows the name from its own entry.
  const std::string& name = data.PlayerID == _actualPlayerID.Value() ? _actualPlayerName.Value() : data.Name;
  RequiredField(_name, *this, "_name").SetText(CutName(name));

  // The location service knows which codes have a flag; the picture is cut from the flag atlas.
  const bool hasFlag = RequiredField(_locationService, *this, "_locationService").GetFlag(data.countryCode) != nullptr;
  // A code without a flag gets an empty sprite, so a reused row does not keep the former racer's
  // flag.
  RequiredField(_flag, *this, "_flag")
      .SetSprite(hasFlag ? GameLogic::Components::CountryFlagSprite(GameLogic::OutsideServices::Of(World()).Flags(),
                                                                     data.countryCode)
                         : engine::Sprite{});
  RequiredField(_backGround, *this, "_backGround").SetSprite(isLost ? _lostBack : _wonBack);
}

std::string ResultsListContainer::CutName(std::string_view name, size_t units) {
  std::string cut;
  size_t used = 0;
  size_t i = 0;
  while (i < name.size()) {
    const auto lead = static_cast<unsigned char>(name[i]);
    // The high bits of the lead byte give the sequence length: 0x41 gives 1, 0xC3 gives 2, 0xE2
    // gives 3 and 0xF0 gives 4. A stray continuation byte such as 0x80 gives 0 and counts as
    // malformed.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Tested before the continuation bytes are read, so a sequence cut short by the end of the
    // name is not read past it.
    bool valid = length > 0 && i + length <= name.size();
    for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
    // Outside the basic plane a character takes two UTF-16 units, a surrogate pair.
    const size_t need = valid && length == 4 ? 2 : 1;
    // Stops instead of skipping, so the result stays a start of the name. With 12 of 13 units
    // used, a four-byte character needs 2 and ends the loop, even if a one-unit character follows.
    if (used + need > units) break;
    used += need;
    if (valid) {
      cut.append(name.substr(i, length));
      i += length;
    } else {
      cut.append("\xEF\xBF\xBD");
      // Steps over the one bad byte only: 0xE2 followed by "A" gives U+FFFD and then the "A".
      ++i;
    }
  }
  return cut;
}

}  // namespace UILogic::ResultScreen
