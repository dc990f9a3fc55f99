// The base-object commands run on a fixture racer.
#include <gtest/gtest.h>

#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"
#include "game/players/jumping/player_identity.h"
#include "tests/game/track/zones_world.h"

namespace zones_test {
namespace {

using GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand;

// The two grow rows differ only in CanMove, so the flag alone decides whether the racer doubles in
// size. The push row has the flag off and still moves, which shows that command does not depend on
// it.
TEST(BaseObjectCommands, ChangeAndMoveTheBaseObjectOverTheirTime) {
  struct Case {
    const char* command;
    bool canMove;
    engine::Vec3 scale;
    engine::Vec3 position;
  };
  const Case cases[] = {
      {"commands/grow_if_moving", true, engine::Vec3(2.0f), engine::Vec3(0.0f)},
      {"commands/grow_if_moving", false, engine::Vec3(1.0f), engine::Vec3(0.0f)},  // a knocked-out racer stays
      {"commands/push_forward", false, engine::Vec3(1.0f), engine::Vec3(0.0f, 0.0f, 3.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " canMove " << c.canMove);
    ZonesWorld w;
    engine::SceneObject& racer = w.Place("templates/racer", engine::Vec3(0.0f));
    ZonesWorld::Part<GameLogic::Components::PlayerIdentity>(racer).CanMove().SetValue(c.canMove);
    // Execute only starts the change; the frames that follow carry it out.
    w.Asset<ABaseObjectSOCommand>(c.command).Execute(*racer.GetComponent<GameCore::BaseObjects::BaseObject>());
    w.Frames(10);
    EXPECT_EQ(racer.GetTransform().LocalScale(), c.scale);
    EXPECT_EQ(racer.GetTransform().Position(), c.position);
    w.ExpectNoErrors();
  }
}

// Compares a command that moves the whole base object with one that moves just its look. Look
// positions are read in the world, so pushing the root by 3 on Z carries the look to Z 3 as well,
// while lifting the look leaves the root at the origin.
TEST(BaseObjectCommands, MoveTheirOwnObjectByTheOffset) {
  struct Case {
    const char* command;
    const char* racer;
    engine::Vec3 root;  // where the base object ends
    engine::Vec3 look;  // where its look (view parent) ends, in the world
  };
  const Case cases[] = {
      {"commands/push_forward", "templates/dressed_racer", engine::Vec3(0.0f, 0.0f, 3.0f), engine::Vec3(0.0f, 0.0f, 3.0f)},
      {"commands/lift_look", "templates/dressed_racer", engine::Vec3(0.0f), engine::Vec3(0.0f, 2.0f, 0.0f)},
      // Without a view there is no look to move.
      {"commands/lift_look", "templates/racer", engine::Vec3(0.0f), engine::Vec3(0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " on " << c.racer);
    ZonesWorld w;
    engine::SceneObject& racer = w.Place(c.racer, engine::Vec3(0.0f));
    // The body is the racer's first child and the look, if there is one, the body's first child. A
    // plain racer's body has no children, so `look` stays null there.
    engine::Transform& body = *racer.GetTransform().Children().front();
    engine::Transform* look = body.Children().empty() ? nullptr : body.Children().front();
    auto& command = w.Asset<ABaseObjectSOCommand>(c.command);
    command.Execute(*racer.GetComponent<GameCore::BaseObjects::BaseObject>());
    w.Frames(2);
    // Under way, not there yet: a move over its time, not a jump.
    const bool underWay = racer.GetTransform().Position() != c.root || (look && look->Position() != c.look);
    // Motion is expected only where an end differs from the origin. Lifting the look of a plain
    // racer has both ends at zero, so that row must show no movement after two frames.
    EXPECT_EQ(underWay, c.root != engine::Vec3(0.0f) || c.look != engine::Vec3(0.0f));
    w.Frames(10);
    EXPECT_EQ(racer.GetTransform().Position(), c.root);
    // With no look present the body is checked in its place, which catches a command that moves
    // the wrong part.
    EXPECT_EQ(look ? look->Position() : body.Position(), c.look);
    w.ExpectNoErrors();
  }
}

TEST(BaseObjectCommands, ACanMoveCheckOnAnObjectWithoutIdentityIsAConfigurationFault) {
  ZonesWorld w;
  // The obstacle has to carry a BaseObject, since the call below dereferences it; what it lacks is
  // the identity that the CanMove check reads.
  engine::SceneObject& obstacle = w.Place("templates/obstacles/announcing");
  EXPECT_THROW(w.Asset<ABaseObjectSOCommand>("commands/grow_if_moving")
                   .Execute(*obstacle.GetComponent<GameCore::BaseObjects::BaseObject>()),
               engine::MissingReferenceError);
}

}  // namespace
}  // namespace zones_test
