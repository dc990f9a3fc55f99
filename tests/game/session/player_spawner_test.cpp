/*
 * Follows racers from spawning through reset and respawn to their labels. The player is spawned
 * directly and opponents after random delays; each is entered in the racer list in order of
 * arrival and in the session table by id. Names, country codes and spawn points are supplied by
 * the assets and services of the pack, so tests change these before they spawn. Reset and respawn
 * are checked through positions, can-move flags and a journal of disable and enable events, which
 * is emptied just before the call under test.
 */
#include "game/session/player_spawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/clip_animation.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tweens/tweens.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/variables/int_variable.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/views/country_flag_sprite.h"
#include "game/players/views/flying_stat_view.h"
#include "game/session/names_list.h"
#include "tests/game/session/session_pack.h"

namespace session_test {
namespace {

using GameLogic::Components::PlayerIdentity;

// Finer than the pack's quarter-second frame, so that opponents with nearby delays can be told
// apart.
constexpr float kFine = 0.05f;

struct ArrivalCase {
  int actualPlayerID;
  std::vector<int> opponents;
};

TEST(PlayerSpawner, OpponentsArriveAfterTheirOwnDelaysAndAreListedInArrivalOrder) {
  for (const ArrivalCase& c : {ArrivalCase{0, {1, 2, 3}}, ArrivalCase{2, {0, 1, 3}}}) {
    SCOPED_TRACE("player id " + std::to_string(c.actualPlayerID));
    SessionPack pack;
    pack.Int("variables/actual_player_id").SetValue(c.actualPlayerID);
    pack.Spawner().SpawnActualPlayer();
    // The delays are the world's next draws, one per opponent in id order.
    pack.world.Random().Seed(11);
    // A second generator with the same seed foretells the delays without using up the world's own
    // draws. This holds only while the spawner draws the delays before anything else, so a new
    // random draw ahead of them breaks the test.
    engine::Random draws(11);
    std::vector<float> delays;
    for (size_t i = 0; i < c.opponents.size(); ++i) delays.push_back(draws.Range(1.0f, 3.0f));
    const double start = pack.world.Time().GameTime();
    pack.Spawner().SpawnPlayers(4);

    std::vector<int> arrivals;
    std::vector<double> times;
    // Runs half a second past the longest possible delay of 3 s, so the last opponent has arrived.
    while (pack.world.Time().GameTime() < start + 3.5) {
      pack.world.Tick(kFine);
      const std::vector<int> ids = pack.RacerIds();
      // Index 0 is the player, who was spawned first; the loop picks up only the ids added since
      // the previous tick.
      for (size_t i = 1 + arrivals.size(); i < ids.size(); ++i) {
        arrivals.push_back(ids[i]);
        times.push_back(pack.world.Time().GameTime() - start);
      }
    }
    // An opponent arrives in the first frame whose game time reaches its delay; opponents of
    // one frame come in the order they were started.
    const auto frameOf = [&](int id) {
      const size_t k = static_cast<size_t>(std::find(c.opponents.begin(), c.opponents.end(), id) - c.opponents.begin());
      // A delay of 1.23 s is 24.6 ticks and falls in frame 25, as does one of 1.21 s with 24.2.
      // The small subtraction keeps a delay that rounds just above a frame boundary from being
      // counted one frame late.
      return std::ceil((delays[k] - 1e-6) / kFine);
    };
    std::vector<int> expected = c.opponents;
    // The sort has to be stable: opponents due in the same frame keep the order in which they were
    // started.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return frameOf(a) < frameOf(b); });
    EXPECT_EQ(arrivals, expected);
    for (size_t i = 0; i < arrivals.size(); ++i) {
      const size_t k = static_cast<size_t>(std::find(c.opponents.begin(), c.opponents.end(), arrivals[i]) - c.opponents.begin());
      EXPECT_GE(times[i], delays[k] - 1e-4) << "opponent " << arrivals[i];
      EXPECT_LT(times[i], delays[k] + kFine + 1e-4) << "opponent " << arrivals[i];
      EXPECT_GE(delays[k], 1.0f);
      EXPECT_LE(delays[k], 3.0f);
    }
    EXPECT_EQ(pack.RacerIds().front(), c.actualPlayerID);
    // The table goes by id and not by arrival, so slot 2 holds racer 2 however late it came.
    const auto& rows = pack.Table().SessionPlayers();
    ASSERT_EQ(rows.size(), 4u);
    for (int id = 0; id < 4; ++id) {
      ASSERT_NE(rows[static_cast<size_t>(id)], nullptr) << "slot " << id;
      EXPECT_EQ(rows[static_cast<size_t>(id)]->PlayerID, id);
      EXPECT_EQ(pack.Racer(id).PlayerID().Value(), id);
    }
    pack.ExpectNoErrors();
  }
}

TEST(PlayerSpawner, EqualDelayBoundsBringEveryOpponentInOneFrame) {
  SessionPack pack;
  // Equal bounds fix each delay at 2 s, which is eight quarter-second frames.
  pack.Float("variables/min_load_time").SetValue(2.0f);
  pack.Float("variables/max_load_time").SetValue(2.0f);
  pack.Spawner().SpawnPlayers(4);
  pack.Frames(7);
  EXPECT_TRUE(pack.Racers().Objects().empty()) << "1.75 s";
  pack.Frames(1);
  EXPECT_EQ(pack.RacerIds(), (std::vector<int>{1, 2, 3})) << "2 s, in the order they were started";
}

TEST(PlayerSpawner, OpponentsGetANameOfTheChosenArrayAndACodeOfTheLocationService) {
  for (const bool chineese : {false, true}) {
    SCOPED_TRACE(chineese ? "Chinese names" : "regular names");
    SessionPack pack;
    // Chosen before the racers spawn, because the names are drawn during spawning.
    pack.Asset<GameLogic::Data::NamesList>("data/names")._useChineeseNames = chineese;
    pack.SpawnRacers(4);
    const std::set<std::string> names =
        chineese ? std::set<std::string>{"Li", "Wang"} : std::set<std::string>{"Ada", "Bo", "Cy"};
    for (int id = 1; id < 4; ++id) {
      const auto& row = *pack.Table().SessionPlayers()[static_cast<size_t>(id)];
      EXPECT_TRUE(names.count(row.Name)) << row.Name;
      EXPECT_TRUE((std::set<std::string>{"DE", "FR", "JP"}).count(row.countryCode)) << row.countryCode;
    }
  }
}

TEST(PlayerSpawner, NoTwoRacersOfASessionShareANameWhileTheListHasNamesEnough) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::set<std::string> expected;  // the opponents' names, every seed
  };
  const Case cases[] = {
      {"as many names as opponents", {"Ada", "Bo", "Cy"}, {"Ada", "Bo", "Cy"}},
      {"the nickname in the list is left to the player", {"Ada", "Hopper", "Bo", "Cy"}, {"Ada", "Bo", "Cy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // If the three names were drawn independently from three, only 6 of 27 outcomes would have no
    // repeat, so a spawner that ignored taken names would hardly pass 40 seeds.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      SessionPack pack;
      pack.Asset<GameLogic::Data::NamesList>("data/names")._regularNames = c.names;
      pack.world.Random().Seed(seed);
      pack.SpawnRacers(4);
      std::set<std::string> names;
      // A set drops repeats, so two opponents with one name would leave it shorter than expected.
      for (int id = 1; id < 4; ++id) names.insert(pack.Table().SessionPlayers()[static_cast<size_t>(id)]->Name);
      ASSERT_EQ(names, c.expected);
    }
  }
}

TEST(PlayerSpawner, AListShorterThanTheFieldStillNamesEveryOpponent) {
  SessionPack pack;
  pack.Asset<GameLogic::Data::NamesList>("data/names")._useChineeseNames = true;  // two names, three opponents
  pack.SpawnRacers(4);
  std::set<std::string> names;
  for (int id = 1; id < 4; ++id) names.insert(pack.Table().SessionPlayers()[static_cast<size_t>(id)]->Name);
  // The first two opponents use up both names; the third finds all of them taken and gets either
  // one again.
  EXPECT_EQ(names, (std::set<std::string>{"Li", "Wang"})) << "both names before either comes up twice";
  pack.ExpectNoErrors();
}

TEST(PlayerSpawner, ThePlayersRowHasTheNicknameAndGetsItsCountryWhenTheAnswerComes) {
  struct Case {
    const char* name;
    bool networkError;
    const char* expected;
  };
  // Both cases are answered with the same code, so only the error flag can account for a different
  // result.
  for (const Case& c : {Case{"answer", false, "SE"}, Case{"network error", true, ""}}) {
    SCOPED_TRACE(c.name);
    SessionPack pack;
    pack.Spawner().SpawnActualPlayer();
    // Kept so that the answer can be shown to fill in this very row: whoever already holds it then
    // sees the country too.
    const auto row = pack.Table().SessionPlayers()[0];
    ASSERT_NE(row, nullptr) << "stored at once";
    EXPECT_EQ(row->Name, "Hopper");
    EXPECT_EQ(row->countryCode, "");
    ASSERT_EQ(pack.geo.hosts.size(), 1u);
    EXPECT_EQ(pack.geo.hosts[0], &pack.Spawner()) << "the spawner hosts the request";
    pack.Frames(2);
    pack.geo.Answer("SE", c.networkError);
    EXPECT_EQ(row->countryCode, c.expected);
    EXPECT_EQ(pack.Table().SessionPlayers()[0], row) << "updated in place";
  }
}

TEST(PlayerSpawner, ThePlayerIsPlacedOneFrameLateAndOpponentsAtOnceOnTheirOwnPoints) {
  SessionPack pack;
  pack.Spawner().SpawnActualPlayer();
  PlayerIdentity& player = pack.Racer(0);
  EXPECT_EQ(SessionPack::Root(player).GetTransform().Position(), engine::Vec3(0, 0, -10)) << "the template's place";
  pack.Frames(1);
  EXPECT_EQ(SessionPack::Root(player).GetTransform().Position(), pack.SpawnPoint(0));

  pack.Float("variables/min_load_time").SetValue(0.5f);
  // Half a second is two frames. The opponents are checked in the frame they arrive, with no
  // further frame for placing them.
  pack.Float("variables/max_load_time").SetValue(0.5f);
  pack.Spawner().SpawnPlayers(4);
  pack.Frames(2);
  for (int id = 1; id < 4; ++id) EXPECT_EQ(SessionPack::Root(pack.Racer(id)).GetTransform().Position(), pack.SpawnPoint(id));

  // The spawn point is also the jump's start: a jump lands one line ahead of it.
  PlayerIdentity& opponent = pack.Racer(2);
  opponent.CanMove().SetValue(true);
  opponent.Container().Get().Component<GameLogic::Components::Jumpable>()->Jump();
  pack.Frames(3);
  // One line is 2 units along z, counted from the jump's stored start point.
  EXPECT_EQ(SessionPack::Root(opponent).GetTransform().Position(), pack.SpawnPoint(2) + engine::Vec3(0, 0, 2));
}

TEST(PlayerSpawner, AnIdWithoutASpawnPointStaysWhereItWasMade) {
  SessionPack pack;
  pack.Int("variables/max_players").SetValue(6);
  // The table must grow together with the player count, or ids 4 and 5 would have no slot to
  // register in.
  pack.Table().ResetData(6);
  pack.SpawnRacers(6);
  EXPECT_EQ(SessionPack::Root(pack.Racer(3)).GetTransform().Position(), pack.SpawnPoint(3));
  EXPECT_EQ(SessionPack::Root(pack.Racer(5)).GetTransform().Position(), engine::Vec3(0, 0, -10));
  pack.ExpectNoErrors();
  // A reset has no such leniency: it names the racer without a point and moves no one.
  pack.TakeJournal();
  // Spawning accepts a missing point, a reset does not. Racer 5 is listed last and a reset begins
  // at the end of the list, so it throws before any racer is disabled.
  EXPECT_THROW(pack.Spawner().ResetPlayers(pack.Racers().Objects()), std::out_of_range);
  EXPECT_TRUE(pack.TakeJournal().empty()) << "the last listed racer has no point: the reset stops before touching it";
}

TEST(PlayerSpawner, AnOpponentsModelGetsASpawnPunchThatEndsAtFullScale) {
  SessionPack pack;
  pack.SpawnRacers(2);
  engine::SceneObject& model = SessionPack::Root(pack.Racer(1)).GetTransform().Find("Model")->Object();
  float widest = 1.0f;
  // Covers 0.2 s in steps of 0.01 s, because a single quarter-second frame could step over the
  // punch's peak.
  for (int i = 0; i < 20; ++i) {
    pack.world.Tick(0.01f);
    widest = std::max(widest, model.GetTransform().LocalScale().x);
  }
  EXPECT_GT(widest, 1.1f) << "a punch of 0.15";
  pack.Frames(2);
  EXPECT_EQ(model.GetTransform().LocalScale(), engine::Vec3(1.0f)) << "0.55 s later";
  EXPECT_EQ(SessionPack::Root(pack.Racer(0)).GetTransform().LocalScale(), engine::Vec3(1.0f)) << "no View, no punch";
}

TEST(PlayerSpawner, ResetPlayersPutsEveryRacerBackStillAndReArmedFromTheLastListedToTheFirst) {
  SessionPack pack;
  pack.SpawnRacers(3);
  for (int id = 0; id < 3; ++id) {
    engine::SceneObject& racer = SessionPack::Root(pack.Racer(id));
    racer.GetTransform().SetPosition(engine::Vec3(0, 0, 9));
    // A tween that survived the reset would pull the racer off its spawn point during the two
    // frames that follow.
    pack.world.Tweens().Move(racer, engine::Vec3(0, 0, 20), 1.0f);
    pack.Racer(id).CanMove().SetValue(true);
  }
  pack.TakeJournal();

  pack.Spawner().ResetPlayers(pack.Racers().Objects());
  // Each racer is disabled and enabled again before the next one is touched, starting with the
  // last in the list.
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 2", "Enable 2", "Disable 1", "Enable 1", "Disable 0", "Enable 0"}));
  pack.Frames(2);
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(SessionPack::Root(pack.Racer(id)).GetTransform().Position(), pack.SpawnPoint(id)) << "its tween is gone";
    EXPECT_FALSE(pack.Racer(id).CanMove().Value());
  }
  auto* idle = SessionPack::Root(pack.Racer(1)).GetComponentInChildren<engine::ClipAnimation>();
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->IsPlaying("idle")) << "the model's default clip";
  EXPECT_EQ(pack.RacerIds(), (std::vector<int>{0, 1, 2}));
}

TEST(PlayerSpawner, ResetPlayersLeavesTheJumpStartPointAsItWas) {
  SessionPack pack;
  pack.SpawnRacers(2);
  // Saved before the spawn point is moved, as the jump is expected to start from this old place.
  const engine::Vec3 start = pack.SpawnPoint(1);
  pack.Asset<GameLogic::Data::SpawnPointVariable>("variables/spawn_points")
      .Value()
      ->SpawnPoints()[1]
      ->GetTransform()
      .SetPosition(engine::Vec3(-1, 0, 6));
  pack.Spawner().ResetPlayers(pack.Racers().Objects());
  PlayerIdentity& opponent = pack.Racer(1);
  EXPECT_EQ(SessionPack::Root(opponent).GetTransform().Position(), engine::Vec3(-1, 0, 6));
  opponent.CanMove().SetValue(true);
  opponent.Container().Get().Component<GameLogic::Components::Jumpable>()->Jump();
  pack.Frames(3);
  // The racer stands at (-1, 0, 6) after the reset, yet it lands 2 units past the old start and
  // not at z = 8: a reset moves the racer but leaves its jump start alone.
  EXPECT_EQ(SessionPack::Root(opponent).GetTransform().Position(), start + engine::Vec3(0, 0, 2))
      << "the first jump after a reset lands one line past the old start";
}

TEST(PlayerSpawner, ResetPlayersResetsEachRacerOnceWhileReEnablingReListsThem) {
  SessionPack pack;
  const engine::Template* listed = pack.library->FindTemplate("templates/listed_racer");
  ASSERT_NE(listed, nullptr);
  // These racers are made straight from the template, so the test gives them the ids the spawner
  // would have set.
  for (int id = 0; id < 3; ++id)
    SessionPack::Identity(*pack.library->Instantiate(*listed).GetComponent<GameCore::BaseObjects::BaseObject>())
        .PlayerID()
        .SetValue(id);
  ASSERT_EQ(pack.RacerIds(), (std::vector<int>{0, 1, 2}));
  pack.TakeJournal();

  pack.Spawner().ResetPlayers(pack.Racers().Objects());
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 2", "Enable 2", "Disable 1", "Enable 1", "Disable 0", "Enable 0"}));
  // Re-enabling moves a racer to the end of the list, which is why the order of the walk matters.
  // From the end, 0 1 2 becomes 0 1 2, then 0 2 1, then 2 1 0, and each racer is met once. A
  // forward walk over the changing list would turn it into 1 2 0 after the first step, find 2 at
  // the next index and miss 1.
  EXPECT_EQ(pack.RacerIds(), (std::vector<int>{2, 1, 0})) << "each went to the end as it was enabled again";
  for (int id = 0; id < 3; ++id) EXPECT_EQ(SessionPack::Root(pack.Racer(id)).GetTransform().Position(), pack.SpawnPoint(id));
}

TEST(PlayerSpawner, ARacerWithoutPlayerIdentityEndsTheWholeReset) {
  SessionPack pack;
  pack.SpawnRacers(2);
  const engine::Template* bare = pack.library->FindTemplate("templates/bare_racer");
  ASSERT_NE(bare, nullptr);
  auto& odd = *pack.library->Instantiate(*bare).GetComponent<GameCore::BaseObjects::BaseObject>();
  pack.TakeJournal();
  // The walk starts at the end: racer 1 is reset, the racer without an identity ends the call, and
  // racer 0 is not reached.
  pack.Spawner().ResetPlayers({pack.Racer(0).Container(), odd, pack.Racer(1).Container()});
  EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 1", "Enable 1"})) << "the player, listed before it, is left alone";
}

TEST(PlayerSpawner, RespawnPutsARacerBackAtFullScaleMovingUnlessThePlayerHasLost) {
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "player lost" : "player racing");
    SessionPack pack;
    pack.SpawnRacers(3);
    pack.PlayerLost().SetValue(lost);
    engine::SceneObject& racer = SessionPack::Root(pack.Racer(2));
    racer.GetTransform().SetPosition(engine::Vec3(1, 0, 7));
    // Place and scale are both disturbed first, so that the respawn has something to restore.
    racer.GetTransform().SetLocalScale(engine::Vec3(0.5f));
    pack.TakeJournal();
    pack.Spawner().Respawn(pack.Racer(2));
    EXPECT_EQ(pack.TakeJournal(), (Lines{"Disable 2", "Enable 2"}));
    EXPECT_EQ(racer.GetTransform().Position(), pack.SpawnPoint(2));
    EXPECT_EQ(racer.GetTransform().LocalScale(), engine::Vec3(1.0f));
    // The lost flag decides only whether the racer may move; it is put back in place either way.
    EXPECT_EQ(pack.Racer(2).CanMove().Value(), !lost);
  }
}

TEST(PlayerSpawner, RespawnSkipsARacerThatIsGoneOrInactive) {
  SessionPack pack;
  pack.SpawnRacers(3);
  engine::SceneObject& inactive = SessionPack::Root(pack.Racer(1));
  inactive.GetTransform().SetPosition(engine::Vec3(0, 0, 7));
  inactive.SetActive(false);
  // The handle is taken while the racer still exists and then outlives it, which gives the respawn
  // a racer that is gone.
  const engine::Handle<PlayerIdentity> gone = pack.Racer(2);
  pack.world.Destroy(SessionPack::Root(pack.Racer(2)));
  pack.Frames(1);
  // Switching one racer off and destroying the other may leave entries of their own, so the
  // journal is emptied before the two calls.
  pack.TakeJournal();
  pack.Spawner().Respawn(pack.Racer(1));
  pack.Spawner().Respawn(gone);
  EXPECT_TRUE(pack.TakeJournal().empty());
  EXPECT_EQ(inactive.GetTransform().Position(), engine::Vec3(0, 0, 7));
}

TEST(PlayerSpawner, EveryListedRacerGetsALabelThatFollowsItAndShowsItsFlag) {
  SessionPack pack;
  pack.SpawnRacers(3);
  pack.Spawner().SpawnStatFollowers();
  std::vector<engine::SceneObject*> labels;
  // Labels are roots of the scene and not children of their racers, so they are found by name, in
  // the order they were created.
  for (engine::SceneObject* root : pack.world.Scenes().ActiveScene().Roots())
    if (root->Name() == "Label") labels.push_back(root);
  ASSERT_EQ(labels.size(), 3u);
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    engine::SceneObject& label = *labels[static_cast<size_t>(id)];
    EXPECT_EQ(label.GetTransform().Position(), SessionPack::Root(pack.Racer(id)).GetTransform().Position())
        << "in list order, put on its racer at once";
    const std::string& code = pack.Table().SessionPlayers()[static_cast<size_t>(id)]->countryCode;
    EXPECT_EQ(label.GetTransform().Find("Flag")->Object().GetComponent<engine::SpriteRenderer>()->Sprite(),
              GameLogic::Components::CountryFlagSprite(pack.atlas, code));
  }
  pack.ExpectNoErrors();
}

TEST(PlayerSpawner, ARacerThatCannotBeRegisteredIsNotLeftBehind) {
  SessionPack pack;
  // The session table has four slots, 0 to 3, so registering id 7 throws after the spawn has
  // begun.
  pack.Int("variables/actual_player_id").SetValue(7);
  try {
    pack.Spawner().SpawnActualPlayer();
    FAIL() << "id 7 of 4 racers was accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("racer id 7 has no slot in the session player table of 4"), std::string::npos)
        << e.what();
  }
  // A frame lets the removal of the half-made racer take effect before the list and the scene are
  // searched for it.
  pack.Frames(1);
  EXPECT_TRUE(pack.Racers().Objects().empty());
  for (engine::SceneObject* root : pack.world.Scenes().ActiveScene().Roots()) EXPECT_NE(root->Name(), "Player");
}

TEST(PlayerSpawner, ANewSessionsSpawnerStartsFromAnEmptyRacerList) {
  SessionPack pack;
  pack.SpawnRacers(2);
  // The pack stays the same across the load, so racers of the old scene must have left the list by
  // the time the new one is ready.
  pack.LoadGame();
  EXPECT_TRUE(pack.Racers().Objects().empty());
}

}  // namespace
}  // namespace session_test
