/*
 * Checks how the controllers core registers, initialises and starts its controllers, and how they
 * are found by type. Awakening a core registers the whole list from back to front and then runs
 * Init in the same direction; the first tick afterwards starts the session. Probe controllers
 * record these calls in a journal, and a log sink records dropped entries and errors. A last test
 * reloads a scene to compare the lifetime of a core with that of the services.
 */
#include "game/core/controllers/controllers_core.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/core/services/a_service.h"
#include "game/core/services/services_container.h"

namespace GameCore::Controllers {
namespace {

using Lines = std::vector<std::string>;

// A controller that writes every call it gets into a journal. N makes distinct exact types.
template <int N>
struct Probe : AController {
  void Init() override { journal->push_back(name + ".Init"); }
  void StartSession() override { journal->push_back(name + ".StartSession"); }
  void EndSession() override { journal->push_back(name + ".EndSession"); }
  Lines* journal = nullptr;
  std::string name;
};
using ProbeA = Probe<0>;
using ProbeB = Probe<1>;
using ProbeC = Probe<2>;
// Shares ProbeA's behaviour under another exact type, for the lookup test.
struct DerivedA : ProbeA {};

struct CoreTest : testing::Test {
  CoreTest() { world.Log().AddSink(sink); }

  template <class T>
  T& Controller(const std::string& controllerName) {
    // The object may be live at once: the journalled calls come from the core, not from the
    // engine, so journal and name can be set after AddComponent.
    engine::SceneObject& object = world.CreateObject(controllerName);
    auto& c = object.AddComponent<T>();
    c.journal = &journal;
    c.name = controllerName;
    return c;
  }
  // A core listing `controllers`, created as a scene creates it: fields first, then hooks.
  ControllersCore& Core(std::vector<engine::Handle<AController>> controllers) {
    engine::SceneObject& object = world.CreateDormantObject("ControllersCore");
    auto& core = object.AddComponent<ControllersCore>();
    core.Controllers() = std::move(controllers);
    // Registration and the Init calls happen inside Awaken, so both are over when this function
    // returns.
    world.Awaken(object);
    return core;
  }
  int NullLines() const { return sink->Count(engine::LogLevel::Info, "Controller is <color=red>NULL</color>"); }

  Lines journal;  // outlives the world, whose teardown still reports calls
  engine::World world;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(CoreTest, InitialisesAndStartsFromTheLastEntryToTheFirst) {
  auto& a = Controller<ProbeA>("A");
  auto& b = Controller<ProbeB>("B");
  auto& c = Controller<ProbeC>("C");
  ControllersCore& core = Core({a, b, c});
  EXPECT_EQ(journal, (Lines{"C.Init", "B.Init", "A.Init"}));

  journal.clear();
  // StartSession waits for the first tick after the core awakens, while EndSession below runs
  // directly when called.
  world.Tick(0.02f);
  EXPECT_EQ(journal, (Lines{"C.StartSession", "B.StartSession", "A.StartSession"}));

  journal.clear();
  core.EndSession();
  EXPECT_EQ(journal, (Lines{"C.EndSession", "B.EndSession", "A.EndSession"}));
}

// With two controllers of one type at both ends, which one lands in the cache shows the order
// of registration, and the untouched journal shows that no Init ran before every controller
// was registered.
TEST_F(CoreTest, RegistersFromTheLastEntryAndStopsAtADuplicateType) {
  auto& first = Controller<ProbeA>("A1");
  auto& b = Controller<ProbeB>("B");
  auto& last = Controller<ProbeA>("A2");
  ControllersCore& core = Core({first, b, last});

  EXPECT_EQ(sink->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(sink->Contains("a second controller of type"));
  EXPECT_TRUE(journal.empty()) << "no controller is initialised after a failed registration";
  // Walking [A1, B, A2] from the back caches A2, then B, and stops at A1. A walk from the front
  // would have left A1 in the cache.
  EXPECT_EQ(core.Controller<ProbeA>(), &last);
  EXPECT_EQ(core.Controller<ProbeB>(), &b);
}

TEST_F(CoreTest, MissingEntriesAreDroppedOnceWithALine) {
  auto& a = Controller<ProbeA>("A");
  auto& b = Controller<ProbeB>("B");
  auto& c = Controller<ProbeC>("C");
  engine::SceneObject& doomed = world.CreateObject("Doomed");
  // This probe gets no journal, which is fine because it is destroyed before a core could call it.
  engine::Handle<AController> destroyed = doomed.AddComponent<Probe<7>>();
  // Destroyed at once, not at the end of a frame, so the handle is already missing when the core
  // reads its list.
  world.DestroyImmediate(doomed);

  ControllersCore& core = Core({a, engine::Handle<AController>(), b, destroyed, c});
  // One line is for the handle that was empty from the start and one for the destroyed controller.
  // Five entries less these two leave three, still in their order.
  EXPECT_EQ(NullLines(), 2);
  EXPECT_EQ(core.Controllers().size(), 3u);
  EXPECT_EQ(journal, (Lines{"C.Init", "B.Init", "A.Init"}));

  journal.clear();
  world.Tick(0.02f);
  EXPECT_EQ(journal, (Lines{"C.StartSession", "B.StartSession", "A.StartSession"}));
  EXPECT_EQ(NullLines(), 2) << "a dropped slot is never met again";
}

TEST_F(CoreTest, AnUnregisteredControllerIsFoundBySearchThenFromTheCache) {
  auto& a = Controller<ProbeA>("A");
  ControllersCore& core = Core({a});
  auto& late = Controller<ProbeB>("Late");
  // Added after registration is over, so the cache does not know it and the first lookup has to
  // search the list.
  core.Controllers().push_back(late);

  EXPECT_EQ(core.Controller<ProbeB>(), &late);
  core.Controllers().pop_back();
  EXPECT_EQ(core.Controller<ProbeB>(), &late) << "the first hit is cached";
}

TEST_F(CoreTest, AMissIsNotRemembered) {
  ControllersCore& core = Core({});
  // The null result must not be cached, or the lookup after the push_back would miss the new
  // controller.
  EXPECT_EQ(core.Controller<ProbeC>(), nullptr);
  auto& c = Controller<ProbeC>("C");
  core.Controllers().push_back(c);
  EXPECT_EQ(core.Controller<ProbeC>(), &c);
}

TEST_F(CoreTest, LookupsMatchExactTypesOnly) {
  auto& derived = Controller<DerivedA>("Derived");
  ControllersCore& core = Core({derived});
  // The registered DerivedA inherits from ProbeA but does not answer for it.
  EXPECT_EQ(core.Controller<ProbeA>(), nullptr);
  EXPECT_EQ(core.Controller<DerivedA>(), &derived);
}

// A controller reaches its siblings through the core from its Init on.
struct Seeker : AController {
  void Init() override { found = Controller<ProbeB>(); }
  ProbeB* found = nullptr;
};

TEST_F(CoreTest, AControllerFindsItsSiblingsFromInitOn) {
  engine::SceneObject& object = world.CreateObject("Seeker");
  auto& seeker = object.AddComponent<Seeker>();
  // A controller gets its core only when a core takes it from its list, so a lookup before that
  // throws instead of giving null.
  EXPECT_THROW(seeker.Controller<ProbeB>(), engine::MissingReferenceError) << "no core bound yet";

  // B is after the seeker in the list, so its Init comes first: the seeker still finds it
  // registered either way.
  auto& b = Controller<ProbeB>("B");
  // Init runs from the back of [B, Seeker], so Seeker looks for B before B.Init has run. It
  // succeeds because the core registers the whole list before the first Init.
  Core({b, seeker});
  EXPECT_EQ(seeker.found, &b);
}

TEST_F(CoreTest, InstanceIsTheNewestLiveCore) {
  EXPECT_EQ(ControllersCore::Instance(world), nullptr);
  ControllersCore& first = Core({});
  EXPECT_EQ(ControllersCore::Instance(world), &first);
  ControllersCore& second = Core({});
  EXPECT_EQ(ControllersCore::Instance(world), &second);
  // The first core is still alive, yet Instance then gives null: losing the newest core does not
  // bring back an older one.
  world.DestroyImmediate(second.Object());
  EXPECT_EQ(ControllersCore::Instance(world), nullptr);

  engine::World other;
  EXPECT_EQ(ControllersCore::Instance(other), nullptr) << "each world has its own";
}

// ---------------------------------------------------------------- scene reloads

struct CountingService : Services::AService {
  void Init() override { ++inits; }
  int inits = 0;
};

// The counter lives outside the controller, because each load of the game scene builds a new one
// and a member would start again at zero.
struct SessionController : AController {
  void Init() override {
    ++*inits;
    // The lookup goes through the world's services container, so the boot scene has to be loaded
    // before the game scene.
    service = Services::ServicesContainer::Service<CountingService>(World());
  }
  int* inits = nullptr;
  CountingService* service = nullptr;
};

TEST(ControllersCoreReload, AFreshCoreRegistersAgainButTheServicesStayInitialised) {
  CountingService service;  // assets outlive the scene objects
  engine::World world;
  int controllerInits = 0;
  SessionController* latest = nullptr;
  // Stands in for scene files: the callback fills the scene for the given build index, 0 with the
  // services and 1 with the controllers.
  world.Scenes().SetManifest({"Boot", "Game"}, [&](engine::World& w, int index, engine::Scene&) {
    if (index == 0) {
      engine::SceneObject& boot = w.CreateDormantObject("Services");
      boot.AddComponent<Services::ServicesContainer>().Services().push_back(service);
      w.Awaken(boot);
      return true;
    }
    engine::SceneObject& game = w.CreateDormantObject("Game");
    auto& controller = game.AddComponent<SessionController>();
    // Set before Awaken, because Init dereferences the pointer during it.
    controller.inits = &controllerInits;
    game.AddComponent<ControllersCore>().Controllers().push_back(controller);
    w.Awaken(game);
    // Overwritten on each load, so it points to the controller of the newest game scene.
    latest = &controller;
    return true;
  });

  world.Scenes().LoadScene(0);
  world.Tick(0.02f);
  world.Scenes().LoadScene(1);
  world.Tick(0.02f);
  ControllersCore* firstCore = ControllersCore::Instance(world);
  ASSERT_NE(firstCore, nullptr);
  EXPECT_EQ(latest->service, &service);

  world.Scenes().LoadScene(1);
  world.Tick(0.02f);
  // Two game loads give two controller Inits, but the service keeps its single Init from the boot
  // scene.
  EXPECT_EQ(service.inits, 1);
  EXPECT_EQ(controllerInits, 2);
  ControllersCore* secondCore = ControllersCore::Instance(world);
  ASSERT_NE(secondCore, nullptr);
  // The new core holds the new controller, so no registration was carried over from the scene
  // before.
  EXPECT_EQ(secondCore->Controller<SessionController>(), latest);
  EXPECT_EQ(latest->service, &service);
  EXPECT_NE(Services::ServicesContainer::Instance(world), nullptr) << "the container survived both loads";
}

}  // namespace
}  // namespace GameCore::Controllers
