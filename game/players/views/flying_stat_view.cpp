/*
 * Two independent paths feed the label: LinkPlayerID sets the flag from the session table when
 * called, while a routine started in Init keeps rewriting the place text. Both resolve their wired
 * handles at the moment of use. They share no changing state, so neither has to wait for the
 * other.
 */
#include "game/players/views/flying_stat_view.h"

#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/country_flag_sprite.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void FlyingStatView::Register(engine::TypeRegistry& types) {
  types.Add<FlyingStatView>("FlyingStatView", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_text", &FlyingStatView::_text, "shows the racer's place")
      .Field("_flag", &FlyingStatView::_flag, "shows the racer's country flag")
      .Field("_sessionPlayers", &FlyingStatView::_sessionPlayers, "the session player table")
      .Field("_runtimeList", &FlyingStatView::_runtimeList,
             "the objects ranked against; a list every label joins gives places between labels")
      .Field("_poolDelta", &FlyingStatView::_poolDelta, "seconds between place updates", 0.01f, 3600.0f);
}

void FlyingStatView::Init() {
  BaseComponent::Init();
  _worker = StartRoutine(PlaceRoutine());
}

void FlyingStatView::LinkPlayerID(int id) {
  engine::SpriteRenderer& flag = RequiredField(_flag, *this, "_flag");
  const Data::SessionPlayersData::Entries& players =
      RequiredField(_sessionPlayers, *this, "_sessionPlayers").Value()->SessionPlayers();
  // With 4 slots, ids 0 to 3 pass, while 4 and -1 throw before the table is indexed.
  if (id < 0 || static_cast<size_t>(id) >= players.size())
    throw std::out_of_range("FlyingStatView on '" + Object().Name() + "': no session player " + std::to_string(id) +
                            " (the table has " + std::to_string(players.size()) + " slots)");
  const std::shared_ptr<Data::SessionPlayerEntry>& entry = players[static_cast<size_t>(id)];
  const sdk::FlagAtlas& atlas = OutsideServices::Of(World()).Flags();
  // The empty sprite is set explicitly, so a label linked a second time does not keep the previous
  // racer's flag.
  flag.SetSprite(entry ? CountryFlagSprite(atlas, entry->countryCode) : engine::Sprite{});
}

engine::Routine FlyingStatView::PlaceRoutine() {
  while (true) {
    // Counting comes before the wait, so the first place does not lag by _poolDelta. The delay is
    // read again on each turn.
    ShowPlace();
    co_await engine::WaitSeconds(_poolDelta);
  }
}

// One pass without sorting. For a label at z 10 with others at 12, 10 and 7, the place goes from 1
// to 2 to 3, and 7 adds nothing. Two leaders level with each other both show 2.
void FlyingStatView::ShowPlace() {
  const GameCore::BaseObjects::BaseObject& label = Container().Get();
  const float z = label.Object().GetTransform().Position().z;
  int place = 1;
  for (const engine::Handle<GameCore::BaseObjects::BaseObject>& entry :
       RequiredField(_runtimeList, *this, "_runtimeList").Objects()) {
    // Destroyed entries lock to null and are skipped. The label itself must be skipped too, since
    // its own z would count as level.
    const GameCore::BaseObjects::BaseObject* other = entry.Lock();
    // Level counts as ahead.
    if (other && other != &label && other->Object().GetTransform().Position().z >= z) ++place;
  }
  // A place fits the string's own buffer: no allocation.
  RequiredField(_text, *this, "_text").SetText(std::to_string(place));
}

}  // namespace GameLogic::Components
