/*
 * Builds scenes through a callback that records their index, to show that loading the game waits
 * for the end of the frame, removes objects of the last session and spares the services container.
 */
#include "game/services/scenes_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "tests/game/services/services_world.h"

namespace GameLogic::Services {
namespace {

TEST(ScenesService, LoadGameReplacesTheLoadedScenesWithTheGameSceneAtTheEndOfTheFrame) {
  hop_test::ServicesWorld services;
  engine::World& world = services.world;
  std::vector<int> built;
  world.Scenes().SetManifest({"Boot", "Menu", "Game"}, [&](engine::World& w, int index, engine::Scene&) {
    built.push_back(index);
    w.CreateObject("Scene" + std::to_string(index));
    return true;
  });
  ScenesService& scenes = services.Asset<ScenesService>("services/scenes");
  // An index into the manifest above, so 2 selects "Game".
  scenes._gameScene = 2;
  // Handles, unlike plain references, can still be asked after the load whether their object is
  // gone.
  engine::Handle<GameCore::Services::ServicesContainer> container = services.Container({scenes});
  engine::Handle<engine::SceneObject> lastSession = world.CreateObject("FromTheLastSession");

  scenes.LoadGame();
  EXPECT_TRUE(built.empty()) << "nothing happens before the frame ends";
  EXPECT_FALSE(lastSession.IsMissing());
  world.Tick(0.1f);
  EXPECT_EQ(built, std::vector<int>{2});
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 2);
  EXPECT_TRUE(lastSession.IsMissing());
  EXPECT_FALSE(container.IsMissing()) << "the services survive the load";

  // The game scene is already active here, so the second 2 in built proves a real reload.
  scenes.LoadGame();
  world.Tick(0.1f);
  EXPECT_EQ(built, (std::vector<int>{2, 2})) << "every session loads the game scene afresh";
}

}  // namespace
}  // namespace GameLogic::Services
