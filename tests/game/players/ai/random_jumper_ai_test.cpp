#include "game/players/ai/random_jumper_ai.h"

#include <gtest/gtest.h>

#include "tests/game/players/ai/ai_pack.h"

namespace GameLogic::AI {
namespace {

using ai_test::AiPack;
using ai_test::Base;

TEST(RandomJumperAI, JumpsWithItsChancePerTick) {
  struct Case {
    const char* asset;
    int least;  // yes answers out of 4000, seed 1
    int most;
  };
  // Chance 0 says yes only to a draw of exactly 0, which 4000 draws of 2^24 steps do not meet.
  const Case cases[] = {{"ai/always", 4000, 4000}, {"ai/never", 0, 0}, {"ai/quarter", 900, 1100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    AiPack pack;
    GameCore::BaseObjects::BaseObject& racer = Base(pack.Place("templates/opponent"));
    RandomJumperAI& logic = pack.Asset<RandomJumperAI>(c.asset);
    int yes = 0;
    for (int i = 0; i < 4000; ++i) yes += logic.CanJump(racer) ? 1 : 0;
    EXPECT_GE(yes, c.least);
    EXPECT_LE(yes, c.most);
  }
}

}  // namespace
}  // namespace GameLogic::AI
