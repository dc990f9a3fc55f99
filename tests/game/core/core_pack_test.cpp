// The core framework's start-up as content wires it: tests/fixtures/core_pack holds the scenes
// and assets; the probe types below write what happens to them into a journal of the world.
#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/services/a_service.h"
#include "game/core/services/services_container.h"
#include "game/game_types.h"

namespace GameCore {
namespace {

using Lines = std::vector<std::string>;

// One journal exists per world. The content library creates the probes, so a test cannot hand them
// a pointer; they reach the journal through their own world instead.
struct Journal {
  Lines lines;
};

void Write(engine::World& world, std::string line) { world.PerWorld<Journal>().lines.push_back(std::move(line)); }

template <int N>
struct PackService : Services::AService {
  // Path tells the service assets apart in the journal, as in "services/first".
  void Init() override { Write(World(), "Init " + Path()); }
  void OnApplicationQuit() override { Write(World(), "OnApplicationQuit " + Path()); }
};
using FirstService = PackService<0>;
using SecondService = PackService<1>;

template <int N>
struct PackController : Controllers::AController {
  // The line also names the object that carries the controller, so the test sees where the content
  // placed it.
  void Init() override { Write(World(), "Init " + std::string(TypeName()) + " on " + Object().Name()); }
  void StartSession() override { Write(World(), "StartSession " + std::string(TypeName())); }
};
using FirstController = PackController<0>;
using SecondController = PackController<1>;
using ThirdController = PackController<2>;

template <int N>
struct PackPart : BaseObjects::BaseComponent {
  void Init() override { Write(World(), "Init " + std::string(TypeName())); }
  void EnableObject() override { Write(World(), "EnableObject " + std::string(TypeName())); }
};
using CachedPart = PackPart<0>;
using LoosePart = PackPart<1>;

// The probes are added after the engine and game types they derive from. Their registered names
// are also what logs show, as in "FirstController".
engine::TypeRegistry PackTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  types.Add<FirstService>("FirstService", "Tests").Base<Services::AService>();
  types.Add<SecondService>("SecondService", "Tests").Base<Services::AService>();
  types.Add<FirstController>("FirstController", "Tests").Base<Controllers::AController>();
  types.Add<SecondController>("SecondController", "Tests").Base<Controllers::AController>();
  types.Add<ThirdController>("ThirdController", "Tests").Base<Controllers::AController>();
  types.Add<CachedPart>("CachedPart", "Tests").Base<BaseObjects::BaseComponent>();
  types.Add<LoosePart>("LoosePart", "Tests").Base<BaseObjects::BaseComponent>();
  return types;
}

std::filesystem::path PackDirectory() {
  const char* root = std::getenv("HOP_FIXTURES");
  // ADD_FAILURE marks the test as failed but lets the function go on, which it must do because it
  // returns a value. The fallback below avoids building a path from a null pointer.
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "") / "core_pack";
}

struct CorePack : testing::Test {
  CorePack() {
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), PackDirectory());
    // The plain pointer is taken before ownership moves to the world; after the move, content is
    // empty.
    library = content.get();
    world.SetContent(std::move(content));
  }
  // The single tick is enough for the Init and EnableObject calls of a newly loaded scene. Its
  // StartSession calls need one more tick.
  void Load(int buildIndex) {
    world.Scenes().LoadScene(buildIndex);
    world.Tick(0.02f);
  }
  // Returns the lines and empties the journal in one step, so each expectation covers only what
  // happened since the last call.
  Lines TakeJournal() { return std::exchange(world.PerWorld<Journal>().lines, {}); }
  int NullLines() const { return sink->Count(engine::LogLevel::Info, "Controller is <color=red>NULL</color>"); }

  // Declared before the world, which is given its address, so the registry exists first and is
  // destroyed last.
  engine::TypeRegistry types = PackTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(CorePack, StartsUpInTheDesignedOrder) {
  ASSERT_TRUE(library->LoadManifest());
  Load(0);
  EXPECT_EQ(TakeJournal(), (Lines{"Init services/first", "Init services/second"}));
  ASSERT_NE(Services::ServicesContainer::Instance(world), nullptr);
  EXPECT_NE(Services::ServicesContainer::Service<SecondService>(world), nullptr);

  Load(1);
  // The core's list has three controllers and one empty slot, and the slot is reported once when
  // it is dropped.
  EXPECT_EQ(NullLines(), 1);
  // Controllers initialise from the last entry to the first, parts from the first to the last. The
  // parts are enabled only after both have had their Init.
  EXPECT_EQ(TakeJournal(), (Lines{"Init ThirdController on Controllers", "Init SecondController on Controllers",
                                  "Init FirstController on Controllers", "Init CachedPart", "Init LoosePart",
                                  "EnableObject CachedPart", "EnableObject LoosePart"}));
  Controllers::ControllersCore* core = Controllers::ControllersCore::Instance(world);
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->Controllers().size(), 3u) << "the empty slot is gone";

  // This is the tick after the load, the one in which the core starts the session, again from the
  // last controller.
  world.Tick(0.02f);
  EXPECT_EQ(TakeJournal(),
            (Lines{"StartSession ThirdController", "StartSession SecondController", "StartSession FirstController"}));
  EXPECT_TRUE(library->Problems().empty());
}

TEST_F(CorePack, TheBaseObjectFindsItsComponentsOnTheChild) {
  ASSERT_TRUE(library->LoadManifest());
  // The game scene is loaded without the services scene, since the base object and its parts do
  // not use a service.
  Load(1);
  engine::SceneObject* racer = nullptr;
  for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots())
    if (root->Name() == "Racer") racer = root;
  ASSERT_NE(racer, nullptr);
  auto* base = racer->GetComponent<BaseObjects::BaseObject>();
  ASSERT_NE(base, nullptr);
  auto* body = racer->GetTransform().Find("Body");
  ASSERT_NE(body, nullptr);
  // The parts sit on the child while the lookup starts at the root's base object, so a match shows
  // that the loaded list points across objects.
  EXPECT_EQ(base->Component<CachedPart>(), body->Object().GetComponent<CachedPart>());
  EXPECT_EQ(base->Component<LoosePart>(), body->Object().GetComponent<LoosePart>());
  EXPECT_EQ(&base->Component<LoosePart>()->Container().Get(), base);
}

TEST_F(CorePack, SpawnCopiesTheEntityWithItsOwnComponents) {
  ASSERT_TRUE(library->LoadManifest());
  Load(1);
  engine::SceneObject* racer = nullptr;
  for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots())
    if (root->Name() == "Racer") racer = root;
  ASSERT_NE(racer, nullptr);
  auto* base = racer->GetComponent<BaseObjects::BaseObject>();
  ASSERT_NE(base, nullptr);
  // Throws away the lines from loading, so that only the calls made by the copy are compared
  // below.
  TakeJournal();

  BaseObjects::BaseObject* copy = base->Spawn();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, base);
  // The copy is a root of its own and is not placed under the original.
  EXPECT_EQ(copy->Object().GetTransform().Parent(), nullptr);
  // No tick is needed: the copy's parts are initialised and enabled by the time Spawn returns.
  EXPECT_EQ(TakeJournal(),
            (Lines{"Init CachedPart", "Init LoosePart", "EnableObject CachedPart", "EnableObject LoosePart"}));
  CachedPart* part = copy->Component<CachedPart>();
  ASSERT_NE(part, nullptr);
  // The copied list must point to the copied parts. If it still held the original's, the two
  // entities would share components and both lookups would give the same address.
  EXPECT_NE(part, base->Component<CachedPart>());
  EXPECT_EQ(&part->Container().Get(), copy);
}

TEST_F(CorePack, AReloadedGameSceneStartsAFreshCoreWhileTheServicesStay) {
  ASSERT_TRUE(library->LoadManifest());
  Load(0);
  Load(1);
  // Lets the first game scene start its session, so those StartSession lines are discarded here
  // and not counted for the reload.
  world.Tick(0.02f);
  TakeJournal();

  Load(1);
  world.Tick(0.02f);
  const Lines again = TakeJournal();
  // One Init and one StartSession belong to the fresh core, and a count of zero for the service
  // shows that it was not initialised again.
  EXPECT_EQ(std::count(again.begin(), again.end(), "Init ThirdController on Controllers"), 1);
  EXPECT_EQ(std::count(again.begin(), again.end(), "StartSession FirstController"), 1);
  EXPECT_EQ(std::count(again.begin(), again.end(), "Init services/first"), 0);
  EXPECT_EQ(NullLines(), 2) << "each fresh core drops its empty slot";

  // The services still get the quit call after the reload, in the order in which they were
  // initialised.
  world.SendApplicationQuit();
  EXPECT_EQ(TakeJournal(), (Lines{"OnApplicationQuit services/first", "OnApplicationQuit services/second"}));
}

TEST_F(CorePack, TwoControllersOfOneTypeStopTheCoreBeforeAnyInit) {
  ASSERT_TRUE(library->LoadManifest());
  Load(2);
  EXPECT_EQ(sink->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(sink->Contains("a second controller of type FirstController"));
  // The duplicate is found during registration, which comes before the first Init, so even the
  // controller that was registered stays uninitialised.
  EXPECT_TRUE(TakeJournal().empty());
  Controllers::ControllersCore* core = Controllers::ControllersCore::Instance(world);
  ASSERT_NE(core, nullptr);
  engine::SceneObject* late = nullptr;
  for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots())
    if (root->Name() == "Late") late = root;
  ASSERT_NE(late, nullptr);
  // Registration starts at the end of the list, so the controller on "Late" took the cache entry
  // and the other one was the duplicate.
  EXPECT_EQ(core->Controller<FirstController>(), late->GetComponent<FirstController>());
}

}  // namespace
}  // namespace GameCore
