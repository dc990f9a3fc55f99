/*
 * Checks the session table: one slot per racer, and a list of eliminated racers that is one
 * shorter. ResetData sizes both and leaves every slot empty, and refuses a count below one without
 * touching the table. Entries are held by shared pointer, so a racer filed as lost is the same
 * object in both lists. The last test reaches one table through two references to the same
 * variable.
 */
#include "game/session/session_players_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/session/session_players_reference.h"
#include "game/session/session_players_variable.h"

namespace GameLogic::Data {
namespace {

bool AllEmpty(const SessionPlayersData::Entries& entries) {
  for (const auto& entry : entries)
    if (entry) return false;
  return true;
}

struct SizeCase {
  int maxPlayers;
  size_t lostSlots;  // one round per racer but the last
};

TEST(SessionPlayersData, ResetDataMakesASlotPerRacerAndOneLessPerRound) {
  // A single racer is the smallest size accepted: one session slot and no lost slot, since 1 - 1 =
  // 0.
  for (const SizeCase& c : {SizeCase{4, 3}, SizeCase{2, 1}, SizeCase{1, 0}, SizeCase{16, 15}}) {
    SCOPED_TRACE(c.maxPlayers);
    SessionPlayersData data;
    data.ResetData(c.maxPlayers);
    EXPECT_EQ(data.SessionPlayers().size(), static_cast<size_t>(c.maxPlayers));
    EXPECT_EQ(data.LostPlayers().size(), c.lostSlots);
    EXPECT_TRUE(AllEmpty(data.SessionPlayers()));
    EXPECT_TRUE(AllEmpty(data.LostPlayers()));
  }
}

TEST(SessionPlayersData, ASessionWithoutRacersIsRefusedAndTheTableKept) {
  SessionPlayersData data;
  data.ResetData(3);
  // A filled slot lets the checks below tell a kept table from one that was emptied at the same
  // size.
  data.SessionPlayers()[0] = std::make_shared<SessionPlayerEntry>(SessionPlayerEntry{0, "FI", "Aino"});
  for (int maxPlayers : {0, -2}) {
    SCOPED_TRACE(maxPlayers);
    try {
      data.ResetData(maxPlayers);
      FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
      // The message has to name the refused count; an exception of another type would escape this
      // handler and fail the test.
      EXPECT_NE(std::string(e.what()).find(std::to_string(maxPlayers)), std::string::npos) << e.what();
    }
    EXPECT_EQ(data.SessionPlayers().size(), 3u);
    EXPECT_EQ(data.SessionPlayers()[0]->Name, "Aino");
  }
}

TEST(SessionPlayersData, ResetDataForgetsThePreviousSession) {
  SessionPlayersData data;
  data.ResetData(3);
  data.SessionPlayers()[1] = std::make_shared<SessionPlayerEntry>(SessionPlayerEntry{1, "RU", "Boris"});
  // Both lists now hold the same entry, so the reset has to clear each of them.
  data.LostPlayers()[0] = data.SessionPlayers()[1];
  data.ResetData(3);
  EXPECT_TRUE(AllEmpty(data.SessionPlayers()));
  EXPECT_TRUE(AllEmpty(data.LostPlayers()));
}

// The spawner's entry is the one the round handler files as eliminated: a country code that
// arrives late is seen through both slots.
TEST(SessionPlayersData, AnEliminatedRacersEntryIsSharedByBothTables) {
  SessionPlayersData data;
  data.ResetData(4);
  data.SessionPlayers()[2] = std::make_shared<SessionPlayerEntry>(SessionPlayerEntry{2, "", "player"});
  // Copies the pointer and not the entry, which is why the edits below show through either slot.
  data.LostPlayers()[0] = data.SessionPlayers()[2];
  data.LostPlayers()[0]->countryCode = "DE";
  EXPECT_EQ(data.SessionPlayers()[2]->countryCode, "DE");
  data.SessionPlayers()[2]->Name = "Nick";
  EXPECT_EQ(data.LostPlayers()[0]->Name, "Nick");
  EXPECT_EQ(data.LostPlayers()[0]->PlayerID, 2);
}

// Every holder of the variable sees one table: a reset through one reference is what another
// reads.
TEST(SessionPlayersData, HoldersOfTheVariableShareOneTable) {
  SessionPlayersVariable variable;
  // Called by hand, as this test creates the variable directly and does not load it through a
  // content library.
  variable.OnAfterLoad();
  SessionPlayersReference spawner;
  SessionPlayersReference results;
  for (SessionPlayersReference* reference : {&spawner, &results}) {
    reference->UseReference = true;
    reference->Variable = variable;
  }
  spawner.Value()->ResetData(2);
  spawner.Value()->SessionPlayers()[0] = std::make_shared<SessionPlayerEntry>(SessionPlayerEntry{0, "US", "Ann"});
  ASSERT_EQ(results.Value()->SessionPlayers().size(), 2u);
  EXPECT_EQ(results.Value()->SessionPlayers()[0]->Name, "Ann");
  // Two racers leave one lost slot, sized by the reset made through the other reference.
  EXPECT_EQ(results.Value()->LostPlayers().size(), 1u);
}

}  // namespace
}  // namespace GameLogic::Data
