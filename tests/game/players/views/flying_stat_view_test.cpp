/*
 * Covers the two things a label shows: a place number, recounted from the runtime list at a fixed
 * interval, and a flag, set when LinkPlayerID is called. The place tests put objects along z, run
 * frames up to a refresh and read the text. The link tests go from an id to a slot in the session
 * table and from its country code to a sprite in the atlas, and need no frame to run in between.
 */
#include "game/players/views/flying_stat_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_element.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/players/views/country_flag_sprite.h"
#include "game/session/session_players_variable.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Components {
namespace {

using views_test::Base;
using views_test::ViewsPack;

// A place refresh falls on every 13th frame: 0.5 s at 40 ms a frame, counted from creation.
constexpr int kRefreshFrames = 13;

const engine::TextElement& PlaceText(engine::SceneObject& label) {
  return *label.GetTransform().Find("Place")->Object().GetComponent<engine::TextElement>();
}
engine::SpriteRenderer& Flag(engine::SceneObject& label) {
  return *label.GetTransform().Find("Flag")->Object().GetComponent<engine::SpriteRenderer>();
}

std::vector<std::string> Places(const std::vector<engine::SceneObject*>& labels) {
  std::vector<std::string> places;
  for (engine::SceneObject* label : labels) places.push_back(PlaceText(*label).Text());
  return places;
}

// A place is the number of live listed objects whose z is at or above the label's own, itself
// included. For 10, 12, 12, 15 that gives 4, 3, 3, 1: equal labels share the larger number, and no
// one is second.
TEST(FlyingStatView, CountsTheListedObjectsLevelWithOrAheadOfTheLabel) {
  ViewsPack pack;
  std::vector<engine::SceneObject*> labels;
  for (float z : {10.0f, 12.0f, 12.0f, 15.0f}) labels.push_back(&pack.Place("templates/label", engine::Vec3(0.0f, 0.0f, z)));
  auto& list = pack.Asset<GameCore::RuntimeLists::RuntimeList>("lists/labels");
  engine::SceneObject& stranger = pack.Place("templates/racer", engine::Vec3(0.0f, 0.0f, 20.0f));

  const struct {
    const char* step;
    std::function<void()> change;
    std::vector<std::string> places;
  } steps[] = {
      {"the labels alone", [] {}, {"4", "3", "3", "1"}},
      {"another object ahead", [&] { list.Inject(Base(stranger)); }, {"5", "4", "4", "2"}},
      {"that object destroyed but still listed", [&] { pack.world.Destroy(stranger); }, {"4", "3", "3", "1"}},
  };
  for (const auto& s : steps) {
    s.change();
    pack.Frames(kRefreshFrames);
    EXPECT_EQ(Places(labels), s.places) << s.step;
  }
  EXPECT_EQ(list.Objects().size(), 5u) << "the destroyed entry stays listed";
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(FlyingStatView, ThePlaceIsRefreshedEveryPoolDeltaOnly) {
  ViewsPack pack;
  engine::SceneObject& back = pack.Place("templates/label", engine::Vec3(0.0f, 0.0f, 10.0f));
  pack.Place("templates/label", engine::Vec3(0.0f, 0.0f, 12.0f));
  pack.Frames(kRefreshFrames);
  ASSERT_EQ(PlaceText(back).Text(), "2");

  back.GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, 13.0f));
  // 12 frames of 40 ms are 480 ms, just short of the 0.5 s interval, so the old place stands
  // although the label now leads at 13 to 12.
  pack.Frames(kRefreshFrames - 1);
  EXPECT_EQ(PlaceText(back).Text(), "2");
  pack.Frames(1);
  EXPECT_EQ(PlaceText(back).Text(), "1");
}

// Prepares four session slots, the last left empty, and a label to link. Members are built in
// declaration order before the constructor body runs, so the label is already placed when the
// atlas and the players are handed over.
struct FlyingStatViewLink : testing::Test {
  FlyingStatViewLink() {
    OutsideServices::Of(pack.world).flags = &atlas;
    Data::SessionPlayersData::Entries players(4);
    players[0] = std::make_shared<Data::SessionPlayerEntry>(Data::SessionPlayerEntry{0, "RU", "Ann"});
    players[1] = std::make_shared<Data::SessionPlayerEntry>(Data::SessionPlayerEntry{1, "", "Player"});
    players[2] = std::make_shared<Data::SessionPlayerEntry>(Data::SessionPlayerEntry{2, "XX", "Cleo"});
    pack.Asset<Data::SessionPlayersVariable>("variables/session_players").Value()->SetSessionPlayers(players);
  }
  FlyingStatView& View() { return *Base(label).Component<FlyingStatView>(); }

  ViewsPack pack;
  const sdk::FlagAtlas atlas = views_test::ShippedFlagAtlas();
  engine::SceneObject& label = pack.Place("templates/label");
};

TEST_F(FlyingStatViewLink, ShowsTheFlagOfTheRacersCountryOrNone) {
  const engine::Sprite previous = CountryFlagSprite(atlas, "US");
  // Were this empty, the first row would look the same as the rows expecting no flag.
  ASSERT_FALSE(CountryFlagSprite(atlas, "RU").IsEmpty());
  const struct {
    int id;
    engine::Sprite flag;
  } cases[] = {
      {0, CountryFlagSprite(atlas, "RU")},
      {1, {}},  // the player's location has not come (or failed)
      {2, {}},  // a code without a flag
      {3, {}},  // a racer not registered yet
  };
  for (const auto& c : cases) {
    // Starting each row from another country's flag shows that a link without a flag clears the
    // old one.
    Flag(label).SetSprite(previous);  // a label linked before
    View().LinkPlayerID(c.id);
    EXPECT_EQ(Flag(label).Sprite(), c.flag) << "racer " << c.id;
  }
}

TEST_F(FlyingStatViewLink, AnIdOutsideTheTableIsTheCallersFault) {
  // 4 is the first id past the slots and -1 lies below them; 3 is valid though empty, as the test
  // above shows.
  for (int id : {4, -1}) {
    try {
      View().LinkPlayerID(id);
      ADD_FAILURE() << "racer " << id;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()),
                "FlyingStatView on 'Label': no session player " + std::to_string(id) + " (the table has 4 slots)");
    }
  }
}

TEST_F(FlyingStatViewLink, WithoutAFlagAtlasTheLinkFailsAtOnce) {
  OutsideServices::Of(pack.world).flags = nullptr;
  EXPECT_THROW(View().LinkPlayerID(0), engine::MissingReferenceError);
}

}  // namespace
}  // namespace GameLogic::Components
