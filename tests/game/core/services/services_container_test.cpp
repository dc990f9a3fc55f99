/*
 * Checks how a ServicesContainer registers its listed services, initialises them, finds them by
 * type and tells them of the quit. The probes write their calls into one journal owned by the
 * fixture, so the order of calls can be compared with the order of the list. Container creates its
 * object dormant, fills the list and only then wakes it, because waking is what registers and
 * initialises the services.
 */
#include "game/core/services/services_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"

namespace GameCore::Services {
namespace {

using Lines = std::vector<std::string>;

// A service that writes its calls into a journal, and on Init records which of the probe
// services the container already knows. N makes distinct exact types.
template <int N>
struct Probe : AService {
  void Init() override {
    journal->push_back(name + ".Init");
    // Probe<2> stands last in the order test, so finding it during the Init of A shows that the
    // whole list was registered by then. The lookup goes through the world that Service sets on
    // the probe.
    sawLast = ServicesContainer::Service<Probe<2>>(World()) != nullptr;
  }
  void OnApplicationQuit() override { journal->push_back(name + ".OnApplicationQuit"); }
  Lines* journal = nullptr;
  std::string name;
  bool sawLast = false;
};
// Is a Probe<0> by inheritance but has an exact type of its own, which tells an exact match from a
// match on the base.
struct DerivedProbe : Probe<0> {};

struct ContainerTest : testing::Test {
  // The constructor body runs after all members are initialised, so both the world and the sink
  // exist here although they are declared last.
  ContainerTest() { world.Log().AddSink(sink); }

  template <class T>
  T& Service(const std::string& serviceName) {
    auto owned = std::make_unique<T>();
    owned->journal = &journal;
    owned->name = serviceName;
    owned->SetWorld(world);
    owned->SetPath("services/" + serviceName);
    // Taken before the pointer is moved away. The service itself stays where it is on the heap, so
    // the reference remains valid when the vector grows.
    T& service = *owned;
    services.push_back(std::move(owned));
    return service;
  }
  ServicesContainer& Container(std::vector<engine::Handle<AService>> list) {
    engine::SceneObject& object = world.CreateDormantObject("ServicesContainer");
    auto& container = object.AddComponent<ServicesContainer>();
    container.Services() = std::move(list);
    world.Awaken(object);
    return container;
  }

  std::vector<std::unique_ptr<AService>> services;  // assets outlive the scene objects
  Lines journal;                                    // outlives the world, whose teardown still reports calls
  engine::World world;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(ContainerTest, RegistersEveryServiceThenInitialisesThemInListOrder) {
  auto& a = Service<Probe<0>>("A");
  auto& b = Service<Probe<1>>("B");
  auto& c = Service<Probe<2>>("C");
  ServicesContainer& container = Container({a, b, c});
  EXPECT_EQ(journal, (Lines{"A.Init", "B.Init", "C.Init"}));
  EXPECT_TRUE(a.sawLast) << "every service is registered before the first Init";
  EXPECT_EQ(ServicesContainer::Instance(world), &container);
  EXPECT_EQ(ServicesContainer::Service<Probe<1>>(world), &b);
}

TEST_F(ContainerTest, SurvivesSceneLoads) {
  ServicesContainer& container = Container({});
  EXPECT_EQ(&container.Object().GetScene(), &world.Scenes().SurvivorScene());
}

TEST_F(ContainerTest, ADuplicateTypeStopsRegistrationAndNothingIsInitialised) {
  auto& first = Service<Probe<0>>("A1");
  auto& b = Service<Probe<1>>("B");
  auto& second = Service<Probe<0>>("A2");
  auto& c = Service<Probe<2>>("C");
  // A1 and B are registered, then A2 repeats the type Probe<0> and ends the pass before C. A1
  // stays the service for that type, and even the two registered services get no Init.
  Container({first, b, second, c});
  EXPECT_EQ(sink->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(sink->Contains("a second service of type"));
  EXPECT_TRUE(sink->Contains("services/A2"));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(ServicesContainer::Service<Probe<0>>(world), &first);
  EXPECT_EQ(ServicesContainer::Service<Probe<2>>(world), nullptr) << "members after the fault are not registered";
}

TEST_F(ContainerTest, AnUnlistedTypeIsNoneWithoutSearchOrLog) {
  auto& a = Service<Probe<0>>("A");
  ServicesContainer& container = Container({a});
  auto& late = Service<Probe<1>>("Late");
  // Added after the container woke, so it is in the list but was never registered.
  container.Services().push_back(late);
  // Counted only now, so that a line logged by either lookup below would show up as a difference.
  const size_t lines = sink->entries.size();
  EXPECT_EQ(ServicesContainer::Service<Probe<1>>(world), nullptr) << "the list is not searched";
  EXPECT_EQ(ServicesContainer::Service<Probe<2>>(world), nullptr);
  EXPECT_EQ(sink->entries.size(), lines);
}

TEST_F(ContainerTest, LookupsMatchExactTypesOnly) {
  auto& derived = Service<DerivedProbe>("Derived");
  Container({derived});
  EXPECT_EQ(ServicesContainer::Service<Probe<0>>(world), nullptr);
  EXPECT_EQ(ServicesContainer::Service<DerivedProbe>(world), &derived);
}

TEST_F(ContainerTest, AWorldWithoutAContainerHasNoServicesToAskFor) {
  EXPECT_EQ(ServicesContainer::Instance(world), nullptr);
  // A missing container throws, whereas a type that an existing container does not know gives
  // null.
  EXPECT_THROW(ServicesContainer::Service<Probe<0>>(world), engine::MissingReferenceError);
}

TEST_F(ContainerTest, QuittingTellsEveryServiceInListOrder) {
  auto& a = Service<Probe<0>>("A");
  auto& b = Service<Probe<1>>("B");
  Container({a, b});
  // Drops the Init entries, so that the comparison below sees the quit calls alone.
  journal.clear();
  world.SendApplicationQuit();
  EXPECT_EQ(journal, (Lines{"A.OnApplicationQuit", "B.OnApplicationQuit"}));
}

}  // namespace
}  // namespace GameCore::Services
