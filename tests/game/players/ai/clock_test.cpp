/*
 * Checks the clock that has an opponent ask its decision asset at a steady interval and jump on a
 * yes. AiPack steps the world frame by frame, Opponent gathers the parts of one placed racer, and
 * CountingLogic gives a set answer and counts the questions. The tests compare questions with
 * jumps, which part when the answer is no, the racer may not move or the last jump is too recent.
 * Each wait takes its length from a variable as it begins and runs on scaled game time.
 */
#include "game/players/ai/clock.h"

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "game/core/commands/action_command.h"
#include "game/core/variables/float_variable.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "tests/game/players/ai/ai_pack.h"

namespace GameLogic::Components {
namespace {

using ai_test::AiPack;
using ai_test::Base;
using ai_test::CountingLogic;

// The fixture clock ticks every 0.5 s: 20 frames of 25 ms.
constexpr int kTickFrames = 20;

// Places one opponent and looks up the parts the tests need. Members are initialised in the order
// they are declared, so root must stay before base, and base before identity and jumpable. All of
// them refer to things in the pack, which therefore has to outlive this struct.
struct Opponent {
  explicit Opponent(AiPack& pack)
      : root(pack.Place("templates/opponent")),
        base(Base(root)),
        identity(*base.Component<PlayerIdentity>()),
        jumpable(*base.Component<Jumpable>()),
        logic(pack.Asset<CountingLogic>("ai/counting")) {}
  engine::SceneObject& root;
  GameCore::BaseObjects::BaseObject& base;
  PlayerIdentity& identity;
  Jumpable& jumpable;
  CountingLogic& logic;
};

TEST(Clock, DecidesOneIntervalAfterEnablingThenEveryInterval) {
  AiPack pack;
  Opponent racer(pack);
  // 19 frames make 475 ms, one frame short of the interval of 500 ms.
  pack.Frames(kTickFrames - 1);
  EXPECT_EQ(racer.logic.asked, 0);
  pack.Frames(1);
  EXPECT_EQ(racer.logic.asked, 1);
  EXPECT_EQ(racer.logic.lastInvoker, &racer.base) << "the decision is asked about the racer's base object";
  EXPECT_EQ(racer.jumpable.Jumps(), 1) << "a yes jumps through the racer's Jumpable";
  pack.Frames(3 * kTickFrames);
  EXPECT_EQ(racer.logic.asked, 4);
  EXPECT_EQ(racer.jumpable.Jumps(), 4);
  EXPECT_EQ(pack.sink->Count(engine::LogLevel::Warning), 0) << "the clock on the racer's child starts as the racer wakes";
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(Clock, AsksEveryTickButJumpsOnlyOnYesWhileTheRacerMayMove) {
  struct Case {
    bool answer;
    bool canMove;
    int jumps;
  };
  // Three ticks give three jumps only when the answer is yes and the racer may move; either one
  // missing leaves none.
  const Case cases[] = {{true, true, 3}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.answer << ", may move " << c.canMove);
    AiPack pack;
    Opponent racer(pack);
    // Set before the first frame, so that all three ticks see the case's values.
    racer.logic._answer = c.answer;
    racer.identity.CanMove().SetValue(c.canMove);
    pack.Frames(3 * kTickFrames);
    EXPECT_EQ(racer.logic.asked, 3) << "the question comes first, whatever the answer will lead to";
    EXPECT_EQ(racer.jumpable.Jumps(), c.jumps);
  }
}

TEST(Clock, CountsGameTimeSoTheTimeScaleStretchesAndStopsIt) {
  AiPack pack;
  Opponent racer(pack);
  pack.world.Time().SetTimeScale(0.5f);
  // At half speed a frame counts for 12.5 ms, so 39 frames make 487.5 ms and the 40th completes
  // the 500 ms.
  pack.Frames(2 * kTickFrames - 1);
  EXPECT_EQ(racer.logic.asked, 0) << "half speed: the first interval takes twice the real time";
  pack.Frames(1);
  EXPECT_EQ(racer.logic.asked, 1);

  pack.world.Time().SetTimeScale(0.0f);
  pack.Frames(10 * kTickFrames);
  EXPECT_EQ(racer.logic.asked, 1) << "a paused game (an ad, lost focus) holds the clock";

  pack.world.Time().SetTimeScale(1.0f);
  // The pause came right after a tick and added no game time, so two full intervals bring the
  // count from 1 to 3.
  pack.Frames(2 * kTickFrames);
  EXPECT_EQ(racer.logic.asked, 3);
}

TEST(Clock, ReadsTheIntervalAnewForEveryWait) {
  AiPack pack;
  Opponent racer(pack);
  auto& delta = pack.Asset<GameCore::Variables::FloatVariable>("variables/clock_delta");
  pack.Frames(kTickFrames);
  ASSERT_EQ(racer.logic.asked, 1);
  delta.SetValue(0.25f);
  // This wait began with the first tick, before the change, so it still takes 20 frames.
  pack.Frames(kTickFrames - 1);
  EXPECT_EQ(racer.logic.asked, 1) << "the wait under way keeps the interval it began with";
  pack.Frames(1);
  EXPECT_EQ(racer.logic.asked, 2);
  // The new interval of 0.25 s is 10 frames.
  pack.Frames(kTickFrames / 2);
  EXPECT_EQ(racer.logic.asked, 3) << "the next wait takes the new interval";
}

TEST(Clock, AKnockOutStopsItAndTheRespawnStartsAFreshInterval) {
  AiPack pack;
  Opponent racer(pack);
  // Stops five frames into the second wait. If that wait were resumed after the respawn, the next
  // question would come after 15 frames and not after 20.
  pack.Frames(kTickFrames + 5);
  ASSERT_EQ(racer.logic.asked, 1);

  racer.base.DisableObject();  // what the knock-out does to the racer
  pack.Frames(3 * kTickFrames);
  EXPECT_EQ(racer.logic.asked, 1);

  racer.base.EnableObject();  // the respawn
  pack.Frames(kTickFrames - 1);
  EXPECT_EQ(racer.logic.asked, 1) << "the first decision after a respawn comes one interval later";
  pack.Frames(1);
  EXPECT_EQ(racer.logic.asked, 2);
}

TEST(Clock, EnablingTwiceKeepsOneRoutine) {
  AiPack pack;
  Opponent racer(pack);
  pack.Frames(5);
  racer.base.EnableObject();
  // Enabling at frame 5 starts the wait anew, so the questions fall on frames 25 and 45. A second
  // routine left running would add frames 20 and 40 and make it four.
  pack.Frames(2 * kTickFrames);
  EXPECT_EQ(racer.logic.asked, 2) << "the running routine is replaced, not joined by a second one";
}

TEST(Clock, StopsWithTheRacersObjectAndStartsAgainWithIt) {
  AiPack pack;
  Opponent racer(pack);
  pack.Frames(kTickFrames);
  // Switches off the whole object right after a tick, where the knock-out test disables through
  // the base object.
  racer.root.SetActive(false);
  pack.Frames(3 * kTickFrames);
  EXPECT_EQ(racer.logic.asked, 1);
  racer.root.SetActive(true);
  pack.Frames(kTickFrames);
  EXPECT_EQ(racer.logic.asked, 2);
}

TEST(Clock, RunsCommandsAddedByCodeWithTheJump) {
  AiPack pack;
  Opponent racer(pack);
  int extra = 0;
  GameCore::Commands::ActionCommand count([&] { ++extra; });
  // Joins the jump in the clock's own list, so one yes runs both and the two counts stay equal.
  racer.base.Component<Clock>()->Commands().Insert(&count);
  pack.Frames(2 * kTickFrames);
  EXPECT_EQ(extra, 2);
  EXPECT_EQ(racer.jumpable.Jumps(), 2);
}

TEST(Clock, ATickWithinTheLastJumpIsLostNotDeferred) {
  AiPack pack;
  Opponent racer(pack);
  pack.Asset<GameCore::Variables::FloatVariable>("variables/clock_delta").SetValue(0.25f);
  // The wait under way keeps 0.5 s; then ticks at 0.75, 1.0, 1.25 ... against jumps of 0.5 s
  // that refuse the next one for 0.3 s: every other tick is lost.
  pack.Frames(kTickFrames);
  ASSERT_EQ(racer.jumpable.Jumps(), 1);
  // The tick at 0.75 s comes 0.25 s after the jump, within the 0.3 s, and is refused. The one at
  // 1.0 s comes 0.5 s after it and jumps, once only, so the refused jump was not saved up.
  pack.Frames(kTickFrames / 2);
  EXPECT_EQ(racer.logic.asked, 2);
  EXPECT_EQ(racer.jumpable.Jumps(), 1);
  pack.Frames(kTickFrames / 2);
  EXPECT_EQ(racer.logic.asked, 3);
  EXPECT_EQ(racer.jumpable.Jumps(), 2);
}

TEST(Clock, WithoutADecisionAssetTheFirstTickFailsAndTheClockStops) {
  AiPack pack;
  engine::SceneObject& racer = pack.Place("templates/brainless");
  pack.Frames(kTickFrames);
  EXPECT_EQ(pack.Errors(), 1);
  EXPECT_TRUE(pack.sink->Contains("Clock on 'Brainless/Body': _logic is not set"));
  // Three more intervals, in which a routine still running would log three more errors.
  pack.Frames(3 * kTickFrames);
  EXPECT_EQ(pack.Errors(), 1) << "the failed routine ends; it does not fail again every interval";
  EXPECT_EQ(Base(racer).Component<Jumpable>()->Jumps(), 0);
}

}  // namespace
}  // namespace GameLogic::Components
