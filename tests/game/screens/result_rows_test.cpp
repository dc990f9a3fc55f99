// The result screen when the designer gave it fewer rows than racers, or fewer round icons than
// rounds: the rows and icons there are are filled, the rest is skipped, and nothing fails. A
// session table that is short or missing does not crash the list either.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "game/core/variables/int_variable.h"
#include "game/core/variables/string_variable.h"
#include "game/screens/result/results_list.h"
#include "game/session/session_players_variable.h"
#include "tests/game/screens/screens_game.h"

namespace {

using screens_test::ScreensGame;

TEST(ResultScreenWithFewerPlaces, FillsTheRowsAndIconsThereAreAndSkipsTheRest) {
  ScreensGame game;
  game.StartRound();
  // Two rows for four racers, two icons for three rounds.
  for (const char* gone : {"Result/Rows/Row2", "Result/Rows/Row3", "Result/Rows/Row4", "Result/Rounds/Icon2", "Result/Rounds/Icon3"})
    game.world.DestroyImmediate(game.Find(gone));
  game.Asset<GameCore::Variables::StringVariable>("variables/nickname").SetValue("Ada");
  game.TapToFinish();

  ASSERT_EQ(game.Top(), "Result");
  const auto& completed = game.Handler().CompletedPlayers();
  ASSERT_EQ(completed.size(), 3u);
  EXPECT_EQ(game.Text("Result/Rows/Row0/Name"), "Ada");
  EXPECT_EQ(game.Text("Result/Rows/Row1/Name"), game.Table().SessionPlayers()[completed[1]->PlayerID().Value()]->Name);
  // The first eliminated row is not there: the lost marker stays where it was, hidden.
  EXPECT_FALSE(game.Find("Result/LostMarker").ActiveSelf());
  const auto icon = [&](int i) { return game.Find("Result/Rounds/Icon" + std::to_string(i)).GetComponent<engine::Image>()->Sprite().y; };
  EXPECT_EQ(icon(0), 0);    // completed
  EXPECT_EQ(icon(1), 128);  // still to come
  EXPECT_EQ(game.Text("Result/NextButton/Caption"), "Next");
}

struct TableCase {
  const char* name;
  // The table the list reads at its next show; nullptr for none.
  std::shared_ptr<GameLogic::Data::SessionPlayersData> (*table)();
  int currentRound;
  const char* fault;  // nullptr: the rows are left as they were, nothing thrown
};

class ResultsListOverTheTable : public testing::TestWithParam<TableCase> {};

TEST_P(ResultsListOverTheTable, LeavesWhatItCannotFillOrNamesTheFault) {
  const TableCase& c = GetParam();
  ScreensGame game;
  game.StartRound();
  game.TapToFinish();
  ASSERT_EQ(game.Top(), "Result");
  std::vector<std::string> shown;
  for (int row = 0; row < 5; ++row) shown.push_back(game.Text("Result/Rows/Row" + std::to_string(row) + "/Name"));

  auto& table = game.Asset<GameLogic::Data::SessionPlayersVariable>("variables/session_players");
  const std::shared_ptr<GameLogic::Data::SessionPlayersData> played = table.Value();
  table.SetValue(c.table());
  auto& round = game.Int("variables/current_round");
  const int playedRound = round.Value();
  round.SetValue(c.currentRound);
  auto& list = *game.Find("Result").GetComponent<UILogic::ResultScreen::ResultsList>();
  if (c.fault) {
    try {
      list.Show();
      ADD_FAILURE() << "no fault";
    } catch (const engine::MissingReferenceError& e) {
      EXPECT_EQ(std::string(e.what()), c.fault);
    }
  } else {
    list.Show();
  }
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(game.Text("Result/Rows/Row" + std::to_string(row) + "/Name"), shown[static_cast<size_t>(row)]) << row;
  // The session goes on with its own table.
  table.SetValue(played);
  round.SetValue(playedRound);
}

INSTANTIATE_TEST_SUITE_P(
    ResultScreen, ResultsListOverTheTable,
    testing::Values(
        TableCase{"NoTable", [] { return std::shared_ptr<GameLogic::Data::SessionPlayersData>(); }, 0,
                  "ResultsList on 'UI/Result': _sessionPlayers holds no table"},
        TableCase{"AnEmptyTable", [] { return std::make_shared<GameLogic::Data::SessionPlayersData>(); }, 0, nullptr},
        TableCase{"ARoundPastTheTable",
                  [] {
                    auto table = std::make_shared<GameLogic::Data::SessionPlayersData>();
                    table->ResetData(1);
                    return table;
                  },
                  INT_MAX, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
