/*
 * Runs the scene manager inside a real World and checks what a load, a move between scenes or a
 * refused request leaves behind. The fixture hands the manager a three-scene manifest and a
 * builder that gives each built scene one root whose Recorder writes to a shared journal. A test
 * asks for a load, ticks the world so that the request is applied, and then reads the journal, the
 * object list and handles taken beforehand. Handles are used for objects expected to die, since
 * plain references to them would dangle after the load.
 */
#include "engine/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/support/hook_journal.h"

namespace engine {
namespace {

using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

// What the scene builder saw when it ran.
struct Build {
  int index;
  Scene* scene;
  Scene* active;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    world.Log().AddSink(log);
    // For index 1 this makes a root called GameRoot with a recorder labelled Game, so its journal
    // lines start with "Game.". The root is created before the failure check, so a failing build
    // has added an object too.
    world.Scenes().SetManifest({"Loading", "Game", "Results"}, [this](World& w, int index, Scene& scene) {
      builds.push_back({index, &scene, &w.Scenes().ActiveScene()});
      w.CreateObject(scene.Name() + "Root").AddComponent<Recorder>(journal, scene.Name());
      return index != failingIndex;
    });
  }

  // Searches the roots of the active scene, so neither a child nor a root of another loaded scene
  // is found. A miss throws, which gtest reports as a failure, instead of dereferencing the end
  // iterator.
  SceneObject& Root(const std::string& name) {
    Scene& scene = world.Scenes().ActiveScene();
    auto it = std::find_if(scene.Roots().begin(), scene.Roots().end(), [&](SceneObject* o) { return o->Name() == name; });
    if (it == scene.Roots().end()) throw std::runtime_error("no root " + name);
    return **it;
  }

  // Drops the per-frame lines, keeping the lifecycle ones.
  Lines Ends() {
    Lines out;
    for (const std::string& line : journal.Take())
      if (line.find(".update") == std::string::npos && line.find(".late") == std::string::npos) out.push_back(line);
    return out;
  }

  Journal journal;  // outlives the world, whose teardown still writes to it
  World world;
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
  std::vector<Build> builds;
  int failingIndex = -1;
};

TEST_F(SceneManagerTest, ALoadByIndexHappensAtTheEndOfTheFrameAndReplacesEveryLoadedScene) {
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), -1);
  EXPECT_EQ(world.Scenes().SceneCount(), 3);
  EXPECT_EQ(world.Scenes().IndexOf("Results"), 2);
  world.Scenes().LoadScene(0);
  EXPECT_TRUE(world.Scenes().HasPendingLoad());
  EXPECT_TRUE(builds.empty());
  EXPECT_EQ(world.Scenes().LoadCount(), 0u) << "a load counts once applied";
  world.Tick(0.1f);
  EXPECT_EQ(world.Scenes().LoadCount(), 1u);
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0].active, builds[0].scene) << "the builder sees the new scene as active";
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 0);
  EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Loading");

  SceneObject& loadingRoot = Root("LoadingRoot");
  SceneObject& child = world.CreateObject("Child", &loadingRoot.GetTransform());
  SceneObject& doomed = world.CreateObject("Doomed");
  doomed.AddComponent<Recorder>(journal, "doomed");
  Scene& lobby = world.Scenes().CreateScene("Lobby");
  SceneObject& inLobby = world.CreateObject("InLobby");
  world.Scenes().MoveObjectToScene(inLobby, lobby);
  const std::vector<Handle<SceneObject>> old{loadingRoot, child, doomed, inLobby};
  world.Tick(0.1f);
  journal.Take();

  // Both requests come from inside the same update. The expected lines then fix the order at the
  // end of the frame: render, the destroyed object, the old scene, and last the new scene's
  // objects.
  loadingRoot.GetComponent<Recorder>()->On("update", [&] {
    world.Scenes().LoadScene(1);
    world.Destroy(doomed);
  });
  bool oldAliveDuringTheFrame = false;
  world.SetRenderCallback([&](World&) {
    // Rendering comes after the update that asked for the load and the destruction, so the four
    // handles must still resolve here.
    oldAliveDuringTheFrame = std::none_of(old.begin(), old.end(), [](const auto& h) { return h.IsMissing(); });
    journal.lines.push_back("render");
  });
  world.Tick(0.1f);
  EXPECT_TRUE(oldAliveDuringTheFrame);
  EXPECT_EQ(Ends(), (Lines{"render", "doomed.disabled", "doomed.destroyed", "Loading.disabled", "Loading.destroyed",
                           "Game.created", "Game.enabled"}));
  for (const Handle<SceneObject>& h : old) EXPECT_TRUE(h.IsMissing()) << h.Address();
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 1);
  EXPECT_EQ(world.Scenes().LoadCount(), 2u);
  EXPECT_EQ(world.Scenes().LoadedScenes(), std::vector<Scene*>{&world.Scenes().ActiveScene()});
  EXPECT_EQ(world.Scenes().FindScene("Lobby"), nullptr);
  EXPECT_EQ(world.AllObjects().size(), 1u);
  EXPECT_FALSE(world.Scenes().HasPendingLoad());

  world.SetRenderCallback({});
  world.Tick(0.1f);
  // The new root was created and enabled in the loading frame, but its start waits for the next
  // one.
  EXPECT_EQ(journal.Take(), (Lines{"Game.start", "Game.update", "Game.late"}));
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveAreKeptAcrossLoads) {
  world.Scenes().LoadScene(0);
  world.Tick(0.1f);
  SceneObject& keeper = world.CreateObject("Services");
  keeper.AddComponent<Recorder>(journal, "keeper");
  SceneObject& keeperChild = world.CreateObject("Container", &keeper.GetTransform());
  SceneObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({5, 0, 0});
  SceneObject& nested = world.CreateObject("Nested", &parent.GetTransform());
  nested.GetTransform().SetLocalPosition({0, 1, 0});
  world.Scenes().SurviveLoads(keeper);
  // Marking a child detaches it from its parent, which then dies alone. Its world position stays
  // (5, 0, 0) + (0, 1, 0) = (5, 1, 0).
  world.Scenes().SurviveLoads(nested);
  EXPECT_EQ(nested.GetTransform().Parent(), nullptr) << "a survivor is a root";
  EXPECT_EQ(nested.GetTransform().Position(), Vec3(5, 1, 0));
  const std::vector<Handle<SceneObject>> kept{keeper, keeperChild, nested};
  const Handle<SceneObject> dropped(parent);

  // Two loads show that the mark outlasts the first one. Ending on index 0 makes Loading the scene
  // that updates at the end.
  for (int index : {1, 0}) {
    world.Scenes().LoadScene(index);
    world.Tick(0.1f);
  }
  for (const Handle<SceneObject>& h : kept) {
    ASSERT_FALSE(h.IsMissing());
    EXPECT_EQ(&h->GetScene(), &world.Scenes().SurvivorScene());
  }
  EXPECT_TRUE(dropped.IsMissing());
  const Lines keeperLines = Ends();
  EXPECT_EQ(std::count(keeperLines.begin(), keeperLines.end(), "keeper.disabled"), 0);
  EXPECT_EQ(std::count(keeperLines.begin(), keeperLines.end(), "keeper.destroyed"), 0);
  world.Tick(0.1f);
  EXPECT_EQ(journal.Of("update"), (Lines{"keeper.update", "Loading.update"}));
}

TEST_F(SceneManagerTest, ASceneCreatedAtRunTimeTakesTheObjectsMovedIntoIt) {
  Scene& start = world.Scenes().ActiveScene();
  Scene& lobby = world.Scenes().CreateScene("Lobby");
  EXPECT_EQ(world.Scenes().FindScene("Lobby"), &lobby);
  EXPECT_EQ(lobby.BuildIndex(), -1);
  EXPECT_TRUE(lobby.Roots().empty());
  EXPECT_EQ(&world.Scenes().ActiveScene(), &start) << "creating a scene does not activate it";

  SceneObject& root = world.CreateObject("Root");
  SceneObject& child = world.CreateObject("Child", &root.GetTransform());
  // The child sits at its parent's origin, so its world position is also (0, 0, 3) and must remain
  // so once it is detached below.
  root.GetTransform().SetLocalPosition({0, 0, 3});
  world.Scenes().MoveObjectToScene(root, lobby);
  EXPECT_EQ(&root.GetScene(), &lobby);
  EXPECT_EQ(&child.GetScene(), &lobby) << "children go with their root";
  EXPECT_EQ(lobby.Roots(), std::vector<SceneObject*>{&root});
  EXPECT_TRUE(start.Roots().empty());

  world.Scenes().MoveObjectToScene(child, start);
  EXPECT_EQ(child.GetTransform().Parent(), nullptr);
  EXPECT_EQ(child.GetTransform().Position(), Vec3(0, 0, 3));
  EXPECT_EQ(&child.GetScene(), &start);
  EXPECT_EQ(root.GetTransform().ChildCount(), 0);

  world.Scenes().SetActiveScene(lobby);
  EXPECT_EQ(&world.CreateObject("New").GetScene(), &lobby);
  // A scene made at run time has no place in the manifest, so the active index reads -1, as it
  // does before the first load.
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), -1);
}

TEST_F(SceneManagerTest, AnIndexOutsideTheManifestIsRefusedWithAnError) {
  world.Scenes().LoadScene(1);
  world.Tick(0.1f);
  for (int index : {-1, 3, 42}) {
    SCOPED_TRACE(index);
    log->entries.clear();
    // This valid request is still waiting when the bad one arrives, which must neither replace nor
    // cancel it.
    world.Scenes().LoadScene(0);
    world.Scenes().LoadScene(index);
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_NE(log->entries[0].text.find(std::to_string(index)), std::string::npos) << log->entries[0].text;
    world.Tick(0.1f);
    EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 0) << "the refused request leaves the earlier one";
    // Now nothing else is waiting, so a refused index must not leave a pending load of its own.
    world.Scenes().LoadScene(index);
    world.Tick(0.1f);
    EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 0);
    EXPECT_FALSE(world.Scenes().HasPendingLoad());
  }
}

TEST_F(SceneManagerTest, ABuilderThatFailsIsReported) {
  failingIndex = 2;
  world.Scenes().LoadScene(2);
  world.Tick(0.1f);
  ASSERT_EQ(log->Count(LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains("Results"));
}

struct UnloadSpawn {
  const char* what;
  std::function<void(World&)> spawn;
};

TEST_F(SceneManagerTest, WhatADestroyedHookCreatesDuringALoadIsUnloadedToo) {
  const UnloadSpawn cases[] = {
      {"an object in the active scene", [](World& w) { w.CreateObject("Debris"); }},
      {"an object in a new scene",
       [](World& w) { w.Scenes().MoveObjectToScene(w.CreateObject("Debris"), w.Scenes().CreateScene("Late")); }},
  };
  for (const UnloadSpawn& c : cases) {
    SCOPED_TRACE(c.what);
    world.Scenes().LoadScene(0);
    world.Tick(0.1f);
    // The spawner sits in a second scene, unloaded after the active one was emptied.
    Scene& extra = world.Scenes().CreateScene("Extra");
    SceneObject& spawner = world.CreateObject("Spawner");
    world.Scenes().MoveObjectToScene(spawner, extra);
    Handle<SceneObject> debris;
    // The hook holds references to this iteration's locals; the load below destroys the spawner
    // while they still exist.
    spawner.AddComponent<Recorder>(journal, "spawner").On("destroyed", [&] {
      c.spawn(world);
      // The object just created is the last in the world's list, whichever scene it ended up in.
      debris = Handle<SceneObject>(world.AllObjects().back().get());
    });

    world.Scenes().LoadScene(1);
    world.Tick(0.1f);
    // The handle starts empty, so an address proves that the hook ran and that the next check is
    // about a real object.
    ASSERT_EQ(debris.Address() == nullptr, false);
    EXPECT_TRUE(debris.IsMissing());
    EXPECT_EQ(world.Scenes().LoadedScenes(), std::vector<Scene*>{&world.Scenes().ActiveScene()});
    EXPECT_EQ(world.AllObjects().size(), 1u);
  }
}

}  // namespace
}  // namespace engine
