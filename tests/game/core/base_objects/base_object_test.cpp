/*
 * Checks how a base object initialises, enables, looks up, disables and destroys the components in
 * its list. Probe components write their calls into one shared journal, so a test can compare
 * whole call sequences, while a memory log sink counts the error lines that faults produce. Each
 * test first builds a dormant tree, with the base object on the root and its components on
 * children. Awakening the root then starts initialisation, so fields and callbacks have to be set
 * before that.
 */
#include "game/core/base_objects/base_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/base_objects/base_component.h"

namespace GameCore::BaseObjects {
namespace {

using Lines = std::vector<std::string>;

// A component that writes its calls into a journal. N makes distinct exact types.
template <int N>
struct Probe : BaseComponent {
  void InjectDependencies() override { journal->push_back(name + ".InjectDependencies"); }
  void Init() override {
    journal->push_back(name + ".Init");
    // Runs inside Init, after the journal line, so a test can act while later components are still
    // uninitialised. An empty function is skipped.
    if (onInit) onInit();
  }
  void EnableObject() override { journal->push_back(name + ".EnableObject"); }
  void DisableObject() override { journal->push_back(name + ".DisableObject"); }
  void SetCached(bool cached) { Cached = cached; }
  // Has to be set before the first hook call, because the hooks dereference it without a check.
  Lines* journal = nullptr;
  std::string name;
  std::function<void()> onInit;
};
using ProbeA = Probe<0>;
using ProbeB = Probe<1>;
using ProbeC = Probe<2>;
// Has its own exact type but is also a ProbeA, which lets a test tell exact matching from matching
// by base class.
struct DerivedA : ProbeA {};

struct BaseObjectTest : testing::Test {
  BaseObjectTest() { world.Log().AddSink(sink); }

  // A racer-like tree: the base object on the root, its components on a child.
  engine::SceneObject& Root() { return world.CreateDormantObject("Racer"); }
  template <class T>
  T& Part(engine::SceneObject& root, const std::string& partName, bool cached = false) {
    // The child is created dormant, so the fields below are in place before the hooks run.
    engine::SceneObject& body = world.CreateDormantObject(partName, &root.GetTransform());
    auto& c = body.AddComponent<T>();
    c.journal = &journal;
    c.name = partName;
    c.SetCached(cached);
    return c;
  }
  // Fills the list before awakening the root, because initialisation walks the list during Awaken.
  // When this returns, the components have been initialised and enabled, or the pass has stopped
  // at a fault.
  BaseObject& Build(engine::SceneObject& root, std::vector<engine::Handle<BaseComponent>> components) {
    auto& base = root.AddComponent<BaseObject>();
    base.Components() = std::move(components);
    world.Awaken(root);
    return base;
  }

  Lines journal;  // outlives the world, whose teardown still reports calls
  engine::World world;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(BaseObjectTest, InitialisesEachComponentFullyBeforeTheNextThenEnables) {
  engine::SceneObject& root = Root();
  auto& a = Part<ProbeA>(root, "A", true);
  auto& b = Part<ProbeB>(root, "B");
  auto& c = Part<ProbeC>(root, "C");
  // The cache alone must answer here: the list is hidden while B initialises.
  ProbeA* cachedBeforeB = nullptr;
  // Swapping the list out leaves the lookup nothing to search, so a hit can only come from the
  // cache. It is swapped back before Init returns, so that C still gets its turn.
  b.onInit = [&] {
    BaseObject& base = b.Container().Get();
    std::vector<engine::Handle<BaseComponent>> hidden;
    hidden.swap(base.Components());
    cachedBeforeB = base.Component<ProbeA>();
    hidden.swap(base.Components());
  };
  BaseObject& base = Build(root, {a, b, c});

  // There are two passes: each component gets InjectDependencies and Init together, and enabling
  // starts only after C, the last one, has finished.
  EXPECT_EQ(journal, (Lines{"A.InjectDependencies", "A.Init", "B.InjectDependencies", "B.Init", "C.InjectDependencies",
                            "C.Init", "A.EnableObject", "B.EnableObject", "C.EnableObject"}));
  EXPECT_EQ(cachedBeforeB, &a);
  EXPECT_EQ(c.Container().Get().Component<ProbeA>(), &a);
  EXPECT_EQ(&a.Container().Get(), &base);
}

TEST_F(BaseObjectTest, AnUncachedComponentIsSearchedOnceThenCached) {
  engine::SceneObject& root = Root();
  auto& b = Part<ProbeB>(root, "B");
  BaseObject& base = Build(root, {b});
  EXPECT_EQ(base.Component<ProbeB>(), &b);
  // With the list emptied, the second lookup succeeds only because the first one stored its
  // result.
  base.Components().clear();
  EXPECT_EQ(base.Component<ProbeB>(), &b);
}

TEST_F(BaseObjectTest, AMissIsNotRememberedAndBaseTypesDoNotMatch) {
  engine::SceneObject& root = Root();
  auto& derived = Part<DerivedA>(root, "Derived");
  BaseObject& base = Build(root, {derived});
  // DerivedA is a ProbeA by inheritance, yet the lookup for ProbeA gives null: only the exact type
  // counts.
  EXPECT_EQ(base.Component<ProbeA>(), nullptr);
  EXPECT_EQ(base.Component<DerivedA>(), &derived);
  // This miss comes before a ProbeC exists. If it were stored, the lookup after the push_back
  // would still give null.
  EXPECT_EQ(base.Component<ProbeC>(), nullptr);

  engine::SceneObject& extra = world.CreateObject("Extra", &root.GetTransform());
  auto& c = extra.AddComponent<ProbeC>();
  // Needed although no call is checked here: once listed, the component is disabled at teardown,
  // and that hook writes to the journal.
  c.journal = &journal;
  base.Components().push_back(c);
  EXPECT_EQ(base.Component<ProbeC>(), &c);
}

TEST_F(BaseObjectTest, TwoCachedComponentsOfOneTypeStopInitialisation) {
  engine::SceneObject& root = Root();
  auto& first = Part<ProbeA>(root, "A1", true);
  auto& second = Part<ProbeA>(root, "A2", true);
  auto& c = Part<ProbeC>(root, "C");
  // A1 takes the cache entry for ProbeA, A2 then meets it and the pass ends. A2 has no container,
  // so the clash is found before a component is bound to its base object.
  BaseObject& base = Build(root, {first, second, c});
  EXPECT_EQ(sink->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(sink->Contains("a second component of type"));
  EXPECT_EQ(base.Component<ProbeA>(), &first);
  EXPECT_TRUE(second.Container().IsMissing());
  EXPECT_TRUE(c.Container().IsMissing()) << "components after the fault are not initialised";
}

TEST_F(BaseObjectTest, ALookupBeforeACachedComponentInitialisesIsADuplicate) {
  engine::SceneObject& root = Root();
  auto& a = Part<ProbeA>(root, "A");
  auto& b = Part<ProbeB>(root, "B", true);
  // The lookup from A's Init finds B by searching the list and caches it. When B's own turn comes,
  // its type is already in the cache, which counts as a duplicate although only one B exists.
  a.onInit = [&] { a.Container().Get().Component<ProbeB>(); };
  Build(root, {a, b});
  EXPECT_EQ(sink->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(b.Container().IsMissing());
}

TEST_F(BaseObjectTest, AnEmptySlotStopsInitialisationThere) {
  engine::SceneObject& root = Root();
  auto& a = Part<ProbeA>(root, "A");
  auto& c = Part<ProbeC>(root, "C");
  // The first pass binds A, fails at the empty slot and does not reach C. The enabling pass then
  // fails at the same slot, which makes the second error.
  Build(root, {a, engine::Handle<BaseComponent>(), c});
  EXPECT_EQ(sink->Count(engine::LogLevel::Error), 2) << "created, then enabled, each fail at the slot";
  EXPECT_FALSE(a.Container().IsMissing());
  EXPECT_TRUE(c.Container().IsMissing());
}

TEST_F(BaseObjectTest, DeactivatingAndActivatingPassInListOrder) {
  engine::SceneObject& root = Root();
  auto& a = Part<ProbeA>(root, "A");
  auto& b = Part<ProbeB>(root, "B");
  Build(root, {a, b});
  // Drops the lines from start-up, so the comparison covers the deactivation alone.
  journal.clear();
  root.SetActive(false);
  EXPECT_EQ(journal, (Lines{"A.DisableObject", "B.DisableObject"}));
  journal.clear();
  root.SetActive(true);
  EXPECT_EQ(journal, (Lines{"A.EnableObject", "B.EnableObject"}));
}

TEST_F(BaseObjectTest, KillDisablesThenTheEngineDisablesOnceMoreOnTheWayOut) {
  engine::SceneObject& root = Root();
  auto& a = Part<ProbeA>(root, "A");
  BaseObject& base = Build(root, {a});
  // A handle can be asked whether its object is gone, which a plain reference could not answer
  // after the tick.
  engine::Handle<engine::SceneObject> racer = root;
  journal.clear();
  base.Kill();
  EXPECT_EQ(journal, (Lines{"A.DisableObject"}));
  EXPECT_FALSE(racer.IsMissing()) << "destruction waits for the end of the frame";
  // The tick carries out the pending destruction, and the object's removal disables the component
  // a second time. DisableObject therefore has to tolerate being called twice in a row.
  world.Tick(0.02f);
  EXPECT_EQ(journal, (Lines{"A.DisableObject", "A.DisableObject"}));
  EXPECT_TRUE(racer.IsMissing());
}

TEST_F(BaseObjectTest, SpawnNeedsTheWorldsContent) {
  engine::SceneObject& root = Root();
  BaseObject& base = Build(root, {});
  // This fixture gives its world no content library, so Spawn has nothing to copy from and throws.
  EXPECT_THROW(base.Spawn(), engine::MissingReferenceError);
}

}  // namespace
}  // namespace GameCore::BaseObjects
