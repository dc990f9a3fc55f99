/*
 * Checks that identity values belong to one racer and steer that racer's jumps: setting them on
 * one instance leaves another of the same template at 0 and false.
 */
#include "game/players/jumping/player_identity.h"

#include <gtest/gtest.h>

#include "tests/game/players/jumping/racer_fixture.h"

namespace GameLogic::Components {
namespace {

using racer_test::Racer;
using racer_test::RacerScene;

TEST(PlayerIdentity, RacersOfOneTemplateHoldTheirOwnValues) {
  RacerScene s;
  Racer first = s.Place("templates/racer", engine::Vec3(0.0f));
  Racer second = s.Place("templates/racer", engine::Vec3(3.0f, 0.0f, 0.0f));
  first.identity->PlayerID().SetValue(3);
  first.SetCanMove(true);
  EXPECT_EQ(second.identity->PlayerID().Value(), 0);
  EXPECT_FALSE(second.identity->CanMove().Value());

  first.jumpable->Jump();
  second.jumpable->Jump();
  EXPECT_EQ(first.jumpable->Jumps(), 1);
  EXPECT_EQ(second.jumpable->Jumps(), 0);
}

TEST(PlayerIdentity, TheJumpReadsTheIdentitysCanMoveEvenWhenItIsReplaced) {
  RacerScene s;
  Racer racer = s.Place("templates/racer", engine::Vec3(0.0f));
  GameCore::Variables::BoolReference free;
  free.Constant = true;
  // The template starts with CanMove false and nothing here sets it, so the jump goes through only
  // if the Jumpable reads the reference put in now.
  racer.identity->SetCanMove(free);
  racer.jumpable->Jump();
  EXPECT_EQ(racer.jumpable->Jumps(), 1);
}

}  // namespace
}  // namespace GameLogic::Components
