// The result screen when the designer gave it fewer rows than racers, or fewer round icons than
// rounds: the rows and icons there are are filled, the rest is skipped, and nothing fails.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/core/variables/string_variable.h"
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

}  // namespace
