/*
 * Drives the player data service against a preference store: Init copies stored values or defaults
 * into five shared variables, Save writes them back, and pause, focus loss and quit trigger a
 * save. The fixture binds the service to variables the test also holds, so a test changes a
 * variable and then looks into the store. Memory-backed tests count saves and compare stored
 * values; the last test reads a JSON file back through a second store. Seeding the store has to
 * come before Start, because loading happens while the container initialises the service.
 */
#include "game/services/player_data_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/core/variables/string_variable.h"
#include "engine/prefs/json_file_preference_store.h"
#include "tests/support/disk_files.h"
#include "tests/support/temp_directory.h"
#include "tests/game/services/services_world.h"

namespace GameLogic::Services {
namespace {

using GameCore::Variables::BoolVariable;
using GameCore::Variables::IntVariable;
using GameCore::Variables::StringVariable;
using engine::MemoryPreferenceStore;
using std::string;

// Points a service's reference field at a shared variable through the same two fields that content
// sets in JSON. Service and test then work on one object, so a change on either side is seen by
// the other.
template <class Ref, class Var>
void Bind(Ref& reference, Var& variable) {
  reference.UseReference = true;
  reference.Variable = variable;
}

// The five shared variables with designer values unlike every store default, so a test sees
// which of the two a value came from.
class PlayerDataTest : public testing::Test {
 protected:
  PlayerDataTest() {
    level._value = 9;
    name._value = "designer";
    for (BoolVariable* flag : {&music, &sound, &ads}) flag->_value = false;
    // ServicesWorld::Asset does not call OnAfterLoad, so it is called here, and only after the raw
    // _value fields hold the designer values.
    for (engine::Asset* variable : std::initializer_list<engine::Asset*>{&level, &name, &music, &sound, &ads})
      variable->OnAfterLoad();
    Bind(service._playerLevel, level);
    Bind(service._playerName, name);
    Bind(service._musicEnabled, music);
    Bind(service._soundEnabled, sound);
    Bind(service._adsEnabled, ads);
  }
  void Start() { services.Container({service}); }
  MemoryPreferenceStore& Store() { return *services.store; }

  // Declared first because members are initialised in declaration order and the references below
  // are made by calling services.Asset. ServicesWorld owns the assets, so the references stay
  // valid for the whole test.
  hop_test::ServicesWorld services;
  IntVariable& level = services.Asset<IntVariable>("variables/player_level");
  StringVariable& name = services.Asset<StringVariable>("variables/player_name");
  BoolVariable& music = services.Asset<BoolVariable>("variables/music_enabled");
  BoolVariable& sound = services.Asset<BoolVariable>("variables/sound_enabled");
  BoolVariable& ads = services.Asset<BoolVariable>("variables/ads_enabled");
  PlayerDataService& service = services.Asset<PlayerDataService>("services/player_data");
};

TEST_F(PlayerDataTest, AFreshInstallReadsTheDefaults) {
  Start();
  EXPECT_EQ(level.Value(), 0);
  EXPECT_EQ(name.Value(), "player");
  EXPECT_TRUE(music.Value());
  EXPECT_TRUE(sound.Value());
  EXPECT_TRUE(ads.Value());
  EXPECT_TRUE(Store().Values().empty()) << "loading writes nothing";
  EXPECT_EQ(Store().SaveCount(), 0);
}

TEST_F(PlayerDataTest, StoredValuesAreLoaded) {
  Store().SetInt("playerLevel", 7);
  Store().SetString("playerName", "Zed");
  Start();
  EXPECT_EQ(level.Value(), 7);
  EXPECT_EQ(name.Value(), "Zed");
}

struct SwitchCase {
  std::optional<int> stored;
  bool on;
};

// Only a stored 1 is on; an absent key is on by default.
TEST_F(PlayerDataTest, ASwitchIsOnOnlyForAStoredOne) {
  const SwitchCase cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  const std::pair<const char*, BoolVariable*> switches[] = {{"musicEnabled", &music}, {"soundEnabled", &sound}, {"ads", &ads}};
  for (const auto& [key, variable] : switches) {
    for (const SwitchCase& c : cases) {
      SCOPED_TRACE(string(key) + " stored as " + (c.stored ? std::to_string(*c.stored) : "nothing"));
      // The store is shared by all cases, so a value left by the case before would otherwise be
      // read where "nothing" is meant to be stored.
      Store().DeleteKey(key);
      if (c.stored) Store().SetInt(key, *c.stored);
      // Init is called directly, without the container, so that one service can load again for
      // each of the 15 pairs of key and stored value.
      service.Init();
      EXPECT_EQ(variable->Value(), c.on);
    }
  }
}

struct EventCase {
  const char* what;
  std::function<void(engine::World&)> send;
  bool saves;
};

// Progress must reach the store whenever the app may be killed next: a mobile app that is
// paused or loses focus gets no further warning.
TEST_F(PlayerDataTest, ThePlayerDataIsSavedOnPauseOnFocusLossAndOnQuit) {
  const EventCase cases[] = {
      {"paused", [](engine::World& w) { w.SendApplicationPause(true); }, true},
      {"resumed", [](engine::World& w) { w.SendApplicationPause(false); }, false},
      {"focus lost", [](engine::World& w) { w.SendApplicationFocus(false); }, true},
      {"focus gained", [](engine::World& w) { w.SendApplicationFocus(true); }, false},
      {"quitting", [](engine::World& w) { w.SendApplicationQuit(); }, true},
  };
  Start();
  int round = 0;
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.what);
    ++round;
    // The round number makes the values differ from those saved before, so a stale store cannot
    // pass. The saving events fall on rounds 1, 3 and 5: in round 3 the store must hold level 3,
    // "Racer3", music 0 and sound 1.
    level.SetValue(round);
    name.SetValue("Racer" + std::to_string(round));
    music.SetValue(round % 2 == 0);
    sound.SetValue(round % 2 == 1);
    ads.SetValue(false);
    const int saves = Store().SaveCount();
    // A copy of the whole store, not a reference, so that the events that must not save can be
    // shown to leave every value as it was.
    const MemoryPreferenceStore before = Store();
    c.send(services.world);
    if (!c.saves) {
      EXPECT_EQ(Store().SaveCount(), saves);
      EXPECT_EQ(Store().Values(), before.Values());
      continue;
    }
    // Counts add up over the rounds, so the check is relative: exactly one more save for this
    // event.
    EXPECT_EQ(Store().SaveCount(), saves + 1);
    EXPECT_EQ(Store().GetInt("playerLevel", -1), round);
    EXPECT_EQ(Store().GetString("playerName"), "Racer" + std::to_string(round));
    EXPECT_EQ(Store().GetInt("musicEnabled", -1), round % 2 == 0 ? 1 : 0);
    EXPECT_EQ(Store().GetInt("soundEnabled", -1), round % 2 == 1 ? 1 : 0);
    EXPECT_EQ(Store().GetInt("ads", -1), 0);
  }
}

// The session saves when it ends, after raising the level and before loading the game again.
TEST_F(PlayerDataTest, SaveWritesTheFiveValuesAndSavesOnce) {
  Start();
  level.SetValue(level.Value() + 1);
  service.Save();
  EXPECT_EQ(Store().SaveCount(), 1);
  // Comparing the whole map also catches an extra or misspelt key. The level is the default 0 plus
  // 1; the other four still hold the defaults loaded by Start.
  EXPECT_EQ(Store().Values(), (std::map<string, MemoryPreferenceStore::Value, std::less<>>{
                                  {"playerLevel", 1}, {"playerName", string("player")}, {"musicEnabled", 1},
                                  {"soundEnabled", 1}, {"ads", 1}}));
}

TEST_F(PlayerDataTest, ASaveWithAMissingVariableFailsWithoutWritingAnyValue) {
  Start();
  // Only one of the five references is emptied. The store must still stay empty, so Save has to
  // find the gap before it writes the first value. A direct call passes the exception to the
  // caller, while the same failure during a pause ends up as one error in the log.
  service._adsEnabled.Variable.Reset();
  EXPECT_THROW(service.Save(), engine::MissingReferenceError);
  services.world.SendApplicationPause(true);
  EXPECT_TRUE(Store().Values().empty());
  EXPECT_EQ(Store().SaveCount(), 0);
  EXPECT_EQ(services.log->Count(engine::LogLevel::Error), 1) << "the pause reports it in the log";
}

// The player wins a session, then the app is paused and killed: the next run, reading the
// same file, starts at the new level.
TEST(PlayerDataOnDisk, ALevelWonBeforeAPauseSurvivesTheAppBeingKilled) {
  hop_test::TempDirectory home("hoprace_home");
  const auto file = home.Path() / "preferences.json";
  engine::Log fileLog;
  hop_test::ServicesWorld services;
  // Takes the place of the memory store that ServicesWorld installed. It has to happen before the
  // container starts, so that both the load in Init and the save on pause use the file.
  services.world.SetPreferences(std::make_unique<engine::JsonFilePreferenceStore>(hop_test::DiskFiles(), file, fileLog));
  IntVariable& level = services.Asset<IntVariable>("variables/player_level");
  StringVariable& name = services.Asset<StringVariable>("variables/player_name");
  BoolVariable& flag = services.Asset<BoolVariable>("variables/flag");
  PlayerDataService& service = services.Asset<PlayerDataService>("services/player_data");
  Bind(service._playerLevel, level);
  Bind(service._playerName, name);
  // One flag stands in for all three switches, since this test looks at nothing but the level.
  Bind(service._musicEnabled, flag);
  Bind(service._soundEnabled, flag);
  Bind(service._adsEnabled, flag);
  services.Container({service});

  level.SetValue(level.Value() + 1);
  // A second store opened on the same path stands for the next run, as it knows only what reached
  // the disk. The default of -1 shows the key is absent; after the pause it reads 1, the fresh
  // level 0 plus the win.
  EXPECT_EQ(engine::JsonFilePreferenceStore(hop_test::DiskFiles(), file, fileLog).GetInt("playerLevel", -1), -1)
      << "a win alone writes nothing";
  services.world.SendApplicationPause(true);
  EXPECT_EQ(engine::JsonFilePreferenceStore(hop_test::DiskFiles(), file, fileLog).GetInt("playerLevel", -1), 1);
}

}  // namespace
}  // namespace GameLogic::Services
