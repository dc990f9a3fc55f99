#include "game/players/ai/forward_raycaster_ai.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/random/random.h"
#include "game/core/variables/float_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "game/track/obstacles/obstacle_identity_safe_unsafe_puncher.h"
#include "tests/game/players/ai/ai_pack.h"

namespace GameLogic::AI {
namespace {

using ai_test::AiPack;
using ai_test::Base;
using Components::ObstacleIdentity;

// A seed whose first float draw is exactly 0.
constexpr uint64_t kZeroDrawSeed = 5618432;

// A racer at the origin and the fixture's probe: 1.1 lines of 2 units, radius 0.3, layer 8.
struct Lookout {
  explicit Lookout(AiPack& pack)
      : pack(pack),
        racer(Base(pack.Place("templates/opponent"))),
        logic(pack.Asset<ForwardRaycasterAI>("ai/forward")),
        deadRate(pack.Asset<GameCore::Variables::FloatVariable>("variables/dead_rate")) {}
  // An obstacle of the template with its hitbox centred at z (its near face at z - 0.5).
  engine::SceneObject& Put(const char* obstacle, float z) {
    engine::SceneObject& placed = pack.Place(obstacle, engine::Vec3(0.0f, 0.0f, z));
    pack.Frames(1);
    return placed;
  }
  AiPack& pack;
  GameCore::BaseObjects::BaseObject& racer;
  ForwardRaycasterAI& logic;
  GameCore::Variables::FloatVariable& deadRate;
};

TEST(ForwardRaycasterAI, JumpsUnlessADangerousObstacleOfItsLayersLiesWithinALineAndATenth) {
  struct Case {
    const char* name;
    const char* obstacle;  // nullptr: nothing ahead
    float z;
    bool jumps;  // at dead rate 0
  };
  const Case cases[] = {
      {"free path", nullptr, 0.0f, true},
      {"dangerous, one level above the hit collider", "templates/obstacles/one_up", 2.0f, false},
      {"dangerous, two levels above", "templates/obstacles/two_up", 2.0f, false},
      {"three levels above: not recognised", "templates/obstacles/three_up", 2.0f, true},
      {"a part without a base object between", "templates/obstacles/loose_part", 2.0f, true},
      {"a collider on the obstacle's own object", "templates/obstacles/own_collider", 2.0f, true},
      {"a collider that belongs to no obstacle", "templates/obstacles/decoration", 2.0f, true},
      {"a layer the probe does not look at", "templates/obstacles/other_layer", 2.0f, true},
      // The reach is 2.2 plus the radius 0.3: a near face up to 2.5 ahead is seen.
      {"near face 2.45 ahead", "templates/obstacles/one_up", 2.95f, false},
      {"near face 2.55 ahead", "templates/obstacles/one_up", 3.05f, true},
      {"behind the racer", "templates/obstacles/one_up", -2.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AiPack pack;
    Lookout look(pack);
    look.deadRate.SetValue(0.0f);
    if (c.obstacle) look.Put(c.obstacle, c.z);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(look.logic.CanJump(look.racer), c.jumps) << "ask " << i;
    const ObstacleIdentity* ahead = look.logic.ObstacleAhead(look.racer.World(), look.racer.Object().GetTransform().Position());
    EXPECT_EQ(ahead != nullptr && !ahead->IsSafe(), !c.jumps);
    EXPECT_EQ(pack.Errors(), 0);
  }
}

TEST(ForwardRaycasterAI, ASafeObstacleIsAFreePath) {
  AiPack pack;
  Lookout look(pack);
  look.deadRate.SetValue(0.0f);
  auto& obstacle = *Base(look.Put("templates/obstacles/two_up", 2.0f)).Component<ObstacleIdentity>();
  EXPECT_FALSE(look.logic.CanJump(look.racer));
  obstacle.SetState(true);
  EXPECT_TRUE(look.logic.CanJump(look.racer));
  engine::World& world = look.racer.World();
  EXPECT_EQ(look.logic.ObstacleAhead(world, {0.0f, 0.0f, 0.0f}), &obstacle) << "a safe obstacle is still seen";
  EXPECT_EQ(look.logic.ObstacleAhead(world, {0.0f, 0.0f, -2.0f}), nullptr) << "out of reach";
  EXPECT_EQ(look.logic.ObstacleAhead(world, {0.0f, 0.0f, 2.0f}), nullptr) << "one the probe starts in is not met";
  obstacle.SetState(false);
  EXPECT_FALSE(look.logic.CanJump(look.racer)) << "the state is read at every question";
}

TEST(ForwardRaycasterAI, FacingDangerItJumpsWithTheDeadRatesChance) {
  struct Case {
    float deadRate;
    int least;  // yes answers out of 4000
    int most;
  };
  const Case cases[] = {{0.0f, 0, 0}, {0.25f, 900, 1100}, {1.0f, 4000, 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dead rate " << c.deadRate);
    AiPack pack;
    Lookout look(pack);
    look.deadRate.SetValue(c.deadRate);
    look.Put("templates/obstacles/one_up", 2.0f);
    int yes = 0;
    for (int i = 0; i < 4000; ++i) yes += look.logic.CanJump(look.racer) ? 1 : 0;
    EXPECT_GE(yes, c.least);
    EXPECT_LE(yes, c.most);
  }
}

TEST(ForwardRaycasterAI, AtDeadRateZeroOnlyADrawOfExactlyZeroJumpsIntoDanger) {
  engine::Random probe(kZeroDrawSeed);
  ASSERT_EQ(probe.Value(), 0.0f) << "the seed no longer gives a first draw of 0";
  AiPack pack;
  Lookout look(pack);
  look.deadRate.SetValue(0.0f);
  look.Put("templates/obstacles/one_up", 2.0f);
  pack.world.Random().Seed(kZeroDrawSeed);
  EXPECT_TRUE(look.logic.CanJump(look.racer));
  EXPECT_FALSE(look.logic.CanJump(look.racer));
}

TEST(ForwardRaycasterAI, FollowsTheDeadRateTheDifficultyControllerWrites) {
  AiPack pack;
  pack.Asset<GameCore::Variables::IntVariable>("variables/current_level").SetValue(10);
  pack.Place("templates/difficulty");  // the top level of the rising curve: dead rate 0.1
  Lookout look(pack);
  look.Put("templates/obstacles/one_up", 2.0f);
  int yes = 0;
  for (int i = 0; i < 4000; ++i) yes += look.logic.CanJump(look.racer) ? 1 : 0;
  EXPECT_NEAR(yes / 4000.0, 0.1, 0.02);
}

// The racer stands on the line ahead from its decision until the hop its next decision starts is
// over: a clock tick of 0.5 s plus a hop of 0.5 s.
TEST(ForwardRaycasterAI, ASafeObstacleThatTurnsDangerousBeforeTheRacerIsOffItsLineCountsAsDangerous) {
  struct Case {
    const char* obstacle;
    bool setOff;    // a pulse set off as it is placed
    float seconds;  // since the obstacle was placed, safe
    bool jumps;
  };
  const Case cases[] = {
      // Safe for 2 s, then dangerous for 1 s.
      {"templates/obstacles/blinking", false, 0.1f, true},
      {"templates/obstacles/blinking", false, 0.9f, true},
      {"templates/obstacles/blinking", false, 1.1f, false},  // a hop would land in time, the next would not leave
      {"templates/obstacles/blinking", false, 1.6f, false},
      {"templates/obstacles/blinking", false, 2.5f, false},
      {"templates/obstacles/blinking", false, 3.1f, true},
      // Set off: safe for 1.5 s, then dangerous for 0.5 s, then safe for good.
      {"templates/obstacles/pulse", false, 1.6f, true},
      {"templates/obstacles/pulse", true, 0.1f, true},
      {"templates/obstacles/pulse", true, 0.6f, false},  // winding up
      {"templates/obstacles/pulse", true, 1.7f, false},
      {"templates/obstacles/pulse", true, 2.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.obstacle << (c.setOff ? " set off, " : ", ") << c.seconds << " s");
    AiPack pack;
    Lookout look(pack);
    look.deadRate.SetValue(0.0f);
    look.racer.Component<Components::PlayerIdentity>()->CanMove().SetValue(false);  // it only looks
    engine::SceneObject& placed = look.Put(c.obstacle, 2.0f);
    if (c.setOff) Base(placed).Component<Components::ObstacleIdentitySafeUnsafePuncher>()->Punch();
    pack.Seconds(c.seconds);
    EXPECT_EQ(look.logic.CanJump(look.racer), c.jumps);
  }
}

TEST(ForwardRaycasterAI, ItLooksFromTheLineItsNextHopStartsFrom) {
  // The racer stands 1.2 short of its line (a ring stopped its hop), or is carried 1.5 aside,
  // and its next hop starts from the line; the obstacle's near face is 2.45 past the line.
  struct Case {
    const char* name;
    engine::Vec3 line;  // the racer's line; the racer itself stands at the origin
    float obstacleX;
    bool jumps;
  };
  const Case cases[] = {
      {"on its line", {0.0f, 0.0f, 0.0f}, 0.0f, false},
      {"held short of its line", {0.0f, 0.0f, 1.2f}, 0.0f, false},
      {"carried aside off its lane", {1.5f, 0.0f, 0.0f}, 1.5f, false},
      {"an obstacle in the lane it was carried to", {1.5f, 0.0f, 0.0f}, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AiPack pack;
    Lookout look(pack);
    look.deadRate.SetValue(0.0f);
    look.racer.Component<Components::Jumpable>()->SetStartPoint(c.line);
    pack.Place("templates/obstacles/one_up", engine::Vec3(c.obstacleX, 0.0f, c.line.z + 2.95f));
    pack.Frames(1);
    EXPECT_EQ(look.logic.CanJump(look.racer), c.jumps);
  }
}

TEST(ForwardRaycasterAI, AnOpponentAtDeadRateZeroWaitsBeforeDangerUntilItTurnsSafe) {
  AiPack pack;
  pack.Asset<GameCore::Variables::FloatVariable>("variables/dead_rate").SetValue(0.0f);
  engine::SceneObject& scout = pack.Place("templates/scout");
  auto& jumpable = *Base(scout).Component<Components::Jumpable>();
  auto& obstacle = *Base(pack.Place("templates/obstacles/one_up", engine::Vec3(0.0f, 0.0f, 2.0f))).Component<ObstacleIdentity>();
  pack.Seconds(10.0f);
  EXPECT_EQ(jumpable.Jumps(), 0) << "twenty ticks facing danger, not one hop";

  obstacle.SetState(true);
  pack.Seconds(0.5f);
  EXPECT_EQ(jumpable.Jumps(), 1);
  pack.Seconds(2.0f);
  EXPECT_EQ(jumpable.Jumps(), 5) << "standing in the obstacle's zone, the probe starts inside it and looks past";
  EXPECT_EQ(pack.Errors(), 0);
}

}  // namespace
}  // namespace GameLogic::AI
