/*
 * Checks when a timed object removes itself. Each enabling schedules a removal 2 s later, and
 * disabling does not cancel it; when it falls due, it takes effect only if the object is active
 * and its base object enabled. The tests watch through a Handle, which can still be asked once the
 * object is gone.
 */
#include "game/track/spawners/destroy_timer.h"

#include <gtest/gtest.h>

#include "engine/core/handle.h"
#include "tests/game/track/spawners/spawners_pack.h"

namespace GameLogic::Components {
namespace {

using spawners_test::Base;
using spawners_test::SpawnersPack;

constexpr int kLifeFrames = 80;  // 2 s

TEST(DestroyTimer, RemovesItsObjectItsLifetimeAfterEnabling) {
  SpawnersPack pack;
  engine::Handle<engine::SceneObject> timed = pack.Place("templates/timed");
  pack.Frames(kLifeFrames - 1);
  ASSERT_FALSE(timed.IsMissing());
  pack.Frames(1);
  EXPECT_TRUE(timed.IsMissing());
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(DestroyTimer, AnObjectInactiveOrDisabledWhenTheTimeRunsOutIsKept) {
  struct Case {
    const char* name;
    void (*hold)(engine::SceneObject&);
  };
  const Case cases[] = {
      {"inactive", [](engine::SceneObject& root) { root.SetActive(false); }},
      {"base object disabled", [](engine::SceneObject& root) { Base(root).SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnersPack pack;
    engine::SceneObject& root = pack.Place("templates/timed");
    engine::Handle<engine::SceneObject> timed = root;
    c.hold(root);
    // Twice the lifetime, so the removal has come due and been passed over, not merely been
    // delayed.
    pack.Frames(2 * kLifeFrames);
    EXPECT_FALSE(timed.IsMissing());
  }
}

TEST(DestroyTimer, EveryEnablingSchedulesOneMoreRemovalWithoutCancellingTheFirst) {
  SpawnersPack pack;
  engine::SceneObject& root = pack.Place("templates/timed");
  engine::Handle<engine::SceneObject> timed = root;
  pack.Frames(kLifeFrames / 2);
  root.SetActive(false);
  root.SetActive(true);  // a second removal, due 2 s from now
  pack.Frames(kLifeFrames / 2);
  EXPECT_TRUE(timed.IsMissing()) << "the first removal still comes on time";

  SpawnersPack held;
  engine::SceneObject& again = held.Place("templates/timed");
  engine::Handle<engine::SceneObject> kept = again;
  held.Frames(kLifeFrames / 2);
  // Inactive from frame 40 to 80, so the first removal, due at 80, is passed over. Enabling at 80
  // schedules another for 80 + 80 = 160: the object is still there at 159 and gone at 160.
  again.SetActive(false);
  held.Frames(kLifeFrames / 2);  // the first removal finds it inactive
  again.SetActive(true);
  held.Frames(kLifeFrames - 1);
  EXPECT_FALSE(kept.IsMissing());
  held.Frames(1);
  EXPECT_TRUE(kept.IsMissing()) << "the second removal, 2 s after the second enabling";
}

}  // namespace
}  // namespace GameLogic::Components
