/*
 * Checks the life of objects and components in a World: creation, start, the phases of a frame,
 * deferred destruction, teardown, and the handling of hooks that throw or change the tree they run
 * in. Recorders write a "label.hook" line for the hooks they receive and can run an action inside
 * one, and the tests compare the journal's lines in order. Tick runs one frame, at whose end
 * pending destructions are carried out, so tests call Destroy, then Tick, then look at the result.
 * Handles are used to observe objects that may be gone, as plain references would dangle.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "tests/support/hook_journal.h"

namespace engine {
namespace {

using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

class WorldTest : public ::testing::Test {
 protected:
  // The constructor's body runs after the members are initialised, so log exists here although it
  // is declared last.
  WorldTest() { world.Log().AddSink(log); }

  Recorder& Add(SceneObject& object, const std::string& label) { return object.AddComponent<Recorder>(journal, label); }

  // Members are destroyed in reverse order of declaration, so this has to stay above world.
  Journal journal;  // outlives the world, whose teardown still writes to it
  World world;
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

// ---------------------------------------------------------------- creating a tree

TEST_F(WorldTest, ATreeIsCreatedObjectByObjectDepthFirstWithCreatedThenEnabledPerComponent) {
  // Components added to a dormant object get no hooks until Awaken, which lets the tree be
  // finished first.
  SceneObject& root = world.CreateDormantObject("Root");
  Add(root, "root1");
  Add(root, "root2");
  SceneObject& left = world.CreateDormantObject("Left", &root.GetTransform());
  Add(left, "left");
  SceneObject& leaf = world.CreateDormantObject("Leaf", &left.GetTransform());
  Add(leaf, "leaf");
  SceneObject& right = world.CreateDormantObject("Right", &root.GetTransform());
  Add(right, "right");
  EXPECT_TRUE(journal.lines.empty()) << "no hook runs while the tree is built";

  world.Awaken(root);
  // Each component gets both of its hooks before the next one gets its first. An object's
  // components come before its children, and the branch of "Left" is finished before "Right"
  // begins.
  EXPECT_EQ(journal.Take(), (Lines{"root1.created", "root1.enabled", "root2.created", "root2.enabled", "left.created",
                                   "left.enabled", "leaf.created", "leaf.enabled", "right.created", "right.enabled"}));
  world.Awaken(root);
  EXPECT_TRUE(journal.lines.empty()) << "a tree is awakened once";
}

TEST_F(WorldTest, InactiveObjectsAndDisabledComponentsAreCreatedButNotEnabled) {
  SceneObject& root = world.CreateDormantObject("Root");
  Add(root, "root");
  SceneObject& off = world.CreateDormantObject("Off", &root.GetTransform());
  Add(off, "off");
  off.SetActive(false);
  // Its own flag is on; it is held back only by the inactive parent, so it needs no switch of its
  // own when "Off" is activated.
  SceneObject& under = world.CreateDormantObject("UnderOff", &off.GetTransform());
  Add(under, "under");
  SceneObject& mixed = world.CreateDormantObject("Mixed", &root.GetTransform());
  Add(mixed, "disabled").SetEnabled(false);
  Add(mixed, "enabled");

  world.Awaken(root);
  EXPECT_EQ(journal.Take(), (Lines{"root.created", "root.enabled", "off.created", "under.created", "disabled.created",
                                   "enabled.created", "enabled.enabled"}));

  off.SetActive(true);
  // The lookup returns the first recorder in the list, which is the one labelled "disabled".
  mixed.GetComponent<Recorder>()->SetEnabled(true);
  EXPECT_EQ(journal.Take(), (Lines{"off.enabled", "under.enabled", "disabled.enabled"}));
}

struct LiveAddCase {
  const char* what;
  bool objectActive;
  bool parentActive;
  Lines expected;
};

TEST_F(WorldTest, AComponentAddedToALiveObjectRunsItsHooksAtOnce) {
  const LiveAddCase cases[] = {
      {"active object", true, true, {"added.created", "added.enabled"}},
      {"inactive object", false, true, {"added.created"}},
      {"active object under an inactive parent", true, false, {"added.created"}},
  };
  for (const LiveAddCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share the fixture's world, so objects of earlier rows stay in it. Neither new
    // object has a component when it is switched off, so the journal holds only the lines of
    // "added".
    SceneObject& parent = world.CreateObject("Parent");
    parent.SetActive(c.parentActive);
    SceneObject& object = world.CreateObject("Object", &parent.GetTransform());
    object.SetActive(c.objectActive);
    Add(object, "added");
    EXPECT_EQ(journal.Take(), c.expected);
  }
}

std::function<void()> Once(std::function<void()> action) {
  // The flag is set before the action runs, so an action that triggers the same hook again, such
  // as one that switches its object off and on, does not recurse. The lambda is mutable because it
  // changes its own flag, and a copy of it carries a separate flag.
  return [action = std::move(action), done = false]() mutable {
    if (!std::exchange(done, true)) action();
  };
}

// True when the last of `label`'s enabled and disabled hooks in `lines` is an enabled one.
bool EnabledHookStands(const Lines& lines, const std::string& label) {
  // Searching from the end makes the first match the latest one, so with "a.enabled" followed by
  // "a.disabled" the answer is false.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (*it == label + ".enabled") return true;
    if (*it == label + ".disabled") return false;
  }
  // A component that was never enabled has no such line and counts as not enabled.
  return false;
}

// How a case takes its object to its end once the hooks are arranged.
enum class Drive {
  AwakenToggleAndDestroy,  // made dormant, awakened, switched on and off, then destroyed
  // Made live, so "a" and "b" are enabled on being added. The disabled hooks run at the
  // deactivation, and destruction follows later.
  DeactivateThenDestroy,
  // Made live and still active when destroyed, so the disabled hooks run as part of the
  // destruction itself.
  DestroyWhileActive,
};

struct PairingCase {
  const char* what;
  Drive drive;
  // `a` and `b` start enabled, `c` disabled, all on `object`.
  std::function<void(Journal&, SceneObject& object, Recorder& a, Recorder& b, Recorder& c)> arrange;
};

// Every enabled hook that ran is answered by exactly one disabled hook before the component
// ends, and between hooks the delivered state matches the component's state, whatever the
// hooks do to their object and its components meanwhile, even while it is being created or
// enabled.
TEST(WorldHookPairing, EveryEnabledHookIsAnsweredByOneDisabledHookWhateverTheHooksDo) {
  using enum Drive;
  // The cases change the object from inside a hook, at moments when some components have been told
  // of a change and others may not have been. Actions that would trigger their own hook again, or
  // undo the next step of the drive, are wrapped in Once.
  const PairingCase cases[] = {
      {"created deactivates the object", AwakenToggleAndDestroy,
       [](Journal&, SceneObject& o, Recorder& a, Recorder&, Recorder&) {
         // The object goes inactive between the created and the enabled hook of "a", while "b" has
         // received neither.
         a.On("created", Once([&o] { o.SetActive(false); }));
       }},
      {"created disables its component", AwakenToggleAndDestroy,
       [](Journal&, SceneObject&, Recorder& a, Recorder&, Recorder&) {
         a.On("created", Once([&a] { a.SetEnabled(false); }));
       }},
      {"created disables and enables its component", AwakenToggleAndDestroy,
       [](Journal&, SceneObject&, Recorder& a, Recorder&, Recorder&) {
         // The flag ends where it began. However the two switches are delivered, enabled and
         // disabled lines must still alternate.
         a.On("created", Once([&a] {
           a.SetEnabled(false);
           a.SetEnabled(true);
         }));
       }},
      {"enabled deactivates the object", AwakenToggleAndDestroy,
       [](Journal&, SceneObject& o, Recorder& a, Recorder&, Recorder&) {
         a.On("enabled", Once([&o] { o.SetActive(false); }));
       }},
      {"enabled of the second deactivates and reactivates the object", AwakenToggleAndDestroy,
       [](Journal&, SceneObject& o, Recorder&, Recorder& b, Recorder&) {
         // By now "a" has been enabled and "b" is in the middle of it, so the two switches meet
         // components at different stages.
         b.On("enabled", Once([&o] {
           o.SetActive(false);
           o.SetActive(true);
         }));
       }},
      {"a disabled hook disables a later sibling", DeactivateThenDestroy,
       [](Journal&, SceneObject&, Recorder& a, Recorder& b, Recorder&) {
         // The object's deactivation and the component's own flag both give "b" a reason to be
         // disabled, yet it may get only one disabled hook.
         a.On("disabled", [&b] { b.SetEnabled(false); });
       }},
      {"a disabled hook disables an earlier sibling", DeactivateThenDestroy,
       [](Journal&, SceneObject&, Recorder& a, Recorder& b, Recorder&) {
         b.On("disabled", [&a] { a.SetEnabled(false); });
       }},
      {"a disabled hook enables a disabled sibling", DeactivateThenDestroy,
       [](Journal&, SceneObject&, Recorder& a, Recorder&, Recorder& c) {
         // The object is inactive by now, so turning the flag on must not leave "c" with a
         // standing enabled hook.
         a.On("disabled", [&c] { c.SetEnabled(true); });
       }},
      {"a disabled hook reactivates its own object", DeactivateThenDestroy,
       [](Journal&, SceneObject& o, Recorder& a, Recorder&, Recorder&) {
         // Without Once the destruction, which disables "a" a second time, would run the action
         // again. The object may be active after the deactivating call returns, and the check
         // below allows for that.
         a.On("disabled", Once([&o] { o.SetActive(true); }));
       }},
      {"a disabled hook of the destruction disables a sibling", DestroyWhileActive,
       [](Journal&, SceneObject&, Recorder& a, Recorder& b, Recorder&) {
         a.On("disabled", [&b] { b.SetEnabled(false); });
       }},
      {"a disabled hook of the destruction enables a disabled sibling", DestroyWhileActive,
       [](Journal&, SceneObject&, Recorder& a, Recorder&, Recorder& c) {
         a.On("disabled", [&c] { c.SetEnabled(true); });
       }},
      {"a disabled hook of the destruction enables an earlier sibling again", DestroyWhileActive,
       [](Journal&, SceneObject&, Recorder& a, Recorder& b, Recorder&) {
         // "a" stands earlier in the list, and an enabled hook sent to it now would need a
         // disabled one before its end.
         b.On("disabled", [&a] { a.SetEnabled(true); });
       }},
      {"a disabled hook of the destruction deactivates and reactivates the object", DestroyWhileActive,
       [](Journal&, SceneObject& o, Recorder& a, Recorder&, Recorder&) {
         a.On("disabled", Once([&o] {
           o.SetActive(false);
           o.SetActive(true);
         }));
       }},
      {"a destroyed hook enables a disabled sibling", DestroyWhileActive,
       [](Journal&, SceneObject&, Recorder& a, Recorder&, Recorder& c) {
         // "a" is already at its end here while "c" is still to be destroyed. Whatever "c"
         // receives must be paired before its own destroyed line.
         a.On("destroyed", [&c] { c.SetEnabled(true); });
       }},
      {"a destroyed hook enables its own component again", DestroyWhileActive,
       [](Journal&, SceneObject&, Recorder& a, Recorder&, Recorder&) {
         // Nothing may be left enabled after this, though the flag itself ends up on.
         a.On("destroyed", [&a] {
           a.SetEnabled(false);
           a.SetEnabled(true);
         });
       }},
      {"a destroyed hook adds a component", DestroyWhileActive,
       [](Journal& j, SceneObject& o, Recorder& a, Recorder&, Recorder&) {
         // The new component arrives while its object is being taken down. Its label "added" is
         // part of the pairing check, but no count of its lines is demanded.
         a.On("destroyed", [&j, &o] { o.AddComponent<Recorder>(j, "added"); });
       }},
      {"a disabled hook adds a component", DestroyWhileActive,
       [](Journal& j, SceneObject& o, Recorder& a, Recorder&, Recorder&) {
         a.On("disabled", [&j, &o] { o.AddComponent<Recorder>(j, "added"); });
       }},
  };
  for (const PairingCase& c : cases) {
    SCOPED_TRACE(c.what);
    Journal j;
    World w;
    SceneObject& object =
        c.drive == AwakenToggleAndDestroy ? w.CreateDormantObject("Object") : w.CreateObject("Object");
    Recorder& a = object.AddComponent<Recorder>(j, "a");
    Recorder& b = object.AddComponent<Recorder>(j, "b");
    // Called "off" because c is the case in this loop; its label in the journal is still "c".
    Recorder& off = object.AddComponent<Recorder>(j, "c");
    // On a live object "c" was enabled when it was added, so its lines start with an enabled and a
    // disabled one. On a dormant object it has none yet.
    off.SetEnabled(false);
    // On a live object the created and enabled hooks have already run by now, which is why the
    // cases that act inside them use the dormant drive.
    c.arrange(j, object, a, b, off);
    if (c.drive == AwakenToggleAndDestroy) {
      w.Awaken(object);
      // Brings back what a created or enabled hook may have switched off, so that the deactivation
      // below starts from an active object with "a" enabled. Where nothing was switched off these
      // calls change nothing.
      object.SetActive(true);
      a.SetEnabled(true);
    }
    if (c.drive != DestroyWhileActive) {
      object.SetActive(false);
      for (const auto& component : object.Components()) {
        // The cast holds because only recorders were added to this object.
        const auto& r = static_cast<const Recorder&>(*component);
        // Compared with the component's real state and not with false, since a hook may have
        // switched the object on again.
        EXPECT_EQ(EnabledHookStands(j.lines, r.Label()), r.IsActiveAndEnabled()) << r.Label();
      }
    }
    w.Destroy(object);
    w.Tick(0.1f);

    // Replays the lines of one label as a two-state switch: enabled may come only when off,
    // disabled only when on, destroyed only when off, and the end must be off. A label without
    // lines passes, as "added" does in the cases that do not use it.
    for (const std::string label : {"a", "b", "c", "added"}) {
      SCOPED_TRACE(label);
      bool enabled = false;
      for (const std::string& line : j.lines) {
        if (line == label + ".enabled") {
          EXPECT_FALSE(enabled) << "enabled twice in a row";
          enabled = true;
        } else if (line == label + ".disabled") {
          EXPECT_TRUE(enabled) << "disabled without being enabled";
          enabled = false;
        } else if (line == label + ".destroyed") {
          EXPECT_FALSE(enabled) << "destroyed without its disabled hook";
        }
      }
      EXPECT_FALSE(enabled) << "left enabled";
    }
    const auto count = [&j](const std::string& line) { return std::count(j.lines.begin(), j.lines.end(), line); };
    // Guards against passing on an empty journal, as no lines would also count as paired. "c" is
    // left out because it is never enabled when the object was dormant.
    for (const std::string label : {"a", "b"}) EXPECT_GE(count(label + ".enabled"), 1) << label;
    for (const std::string label : {"a", "b", "c"}) EXPECT_EQ(count(label + ".destroyed"), 1) << label;
  }
}

// ---------------------------------------------------------------- start and the frame

TEST_F(WorldTest, StartRunsOnceAtTheNextStartPhaseBeforeTheFirstUpdate) {
  SceneObject& object = world.CreateObject("Object");
  Add(object, "a");
  EXPECT_EQ(journal.Take(), (Lines{"a.created", "a.enabled"}));
  world.Tick(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"a.start", "a.update", "a.late"}));
  // Off and on between two frames yields a disabled and an enabled hook, but no second start.
  object.SetActive(false);
  object.SetActive(true);
  world.Tick(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"a.disabled", "a.enabled", "a.update", "a.late"}));
}

TEST_F(WorldTest, OneFrameRunsStartsThenUpdatesThenLateUpdatesThenRenderThenDestroys) {
  SceneObject& first = world.CreateObject("First");
  Add(first, "a");
  SceneObject& second = world.CreateObject("Second");
  // The request comes in the middle of the update phase, after "a" has had its update. "a" still
  // gets its late update, and the frame is rendered before it ends.
  Add(second, "b").On("update", [&] { world.Destroy(first); });
  world.SetRenderCallback([&](World&) { journal.lines.push_back("render"); });
  journal.Take();

  world.Tick(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late", "render",
                                   "a.disabled", "a.destroyed"}));
}

TEST_F(WorldTest, AComponentCreatedDuringAFrameStartsAtTheNextFrame) {
  SceneObject& spawner = world.CreateObject("Spawner");
  Recorder& start = Add(spawner, "spawner");
  start.On("start", [&] { Add(world.CreateObject("FromStart"), "fromStart"); });
  start.On("update", [&] {
    // The count is already 1 during the updates of the first frame, so this spawns one object and
    // not one per frame.
    if (world.Time().FrameCount() == 1) Add(world.CreateObject("FromUpdate"), "fromUpdate");
  });
  journal.Take();

  world.Tick(0.1f);
  // Both new components are created and enabled at once, but neither gets a start, an update or a
  // late update in this frame, not even the one made during the start phase.
  EXPECT_EQ(journal.Take(), (Lines{"spawner.start", "fromStart.created", "fromStart.enabled", "spawner.update",
                                   "fromUpdate.created", "fromUpdate.enabled", "spawner.late"}));
  world.Tick(0.1f);
  // All starts come before the first update, and the newcomers follow in the order in which they
  // were made.
  EXPECT_EQ(journal.Take(), (Lines{"fromStart.start", "fromUpdate.start", "spawner.update", "fromStart.update",
                                   "fromUpdate.update", "spawner.late", "fromStart.late", "fromUpdate.late"}));
}

struct HeldBackCase {
  const char* what;
  // With release false this holds the recorder back, with true it lets it go. The rows do so
  // through the component's flag, the object's flag and the parent's flag.
  std::function<void(SceneObject& parent, SceneObject& object, Recorder& r, bool release)> hold;
};

TEST_F(WorldTest, AComponentHeldBackFromStartStartsAtTheStartPhaseAfterItIsEnabled) {
  const HeldBackCase cases[] = {
      {"disabled component", [](SceneObject&, SceneObject&, Recorder& r, bool release) { r.SetEnabled(release); }},
      {"inactive object", [](SceneObject&, SceneObject& o, Recorder&, bool release) { o.SetActive(release); }},
      {"inactive parent", [](SceneObject& p, SceneObject&, Recorder&, bool release) { p.SetActive(release); }},
  };
  for (const HeldBackCase& c : cases) {
    SCOPED_TRACE(c.what);
    Journal j;
    World w;
    SceneObject& parent = w.CreateObject("Parent");
    SceneObject& object = w.CreateObject("Object", &parent.GetTransform());
    Recorder& r = object.AddComponent<Recorder>(j, "r");
    c.hold(parent, object, r, false);  // enabled, then held back before any start phase
    // Two whole frames go by, so a start that was due from the first enabling would show up here.
    w.Run(2, 0.1f);
    EXPECT_EQ(j.Take(), (Lines{"r.created", "r.enabled", "r.disabled"}));

    c.hold(parent, object, r, true);
    EXPECT_EQ(j.Take(), (Lines{"r.enabled"}));
    // Being enabled is not being started; that waits for the start phase of the next frame.
    EXPECT_FALSE(r.HasStarted());
    w.Tick(0.1f);
    EXPECT_EQ(j.Take(), (Lines{"r.start", "r.update", "r.late"}));

    c.hold(parent, object, r, false);
    c.hold(parent, object, r, true);
    w.Tick(0.1f);
    EXPECT_EQ(j.Take(), (Lines{"r.disabled", "r.enabled", "r.update", "r.late"})) << "Start runs once";
  }
}

TEST_F(WorldTest, InactiveObjectsAndDisabledComponentsGetNoUpdates) {
  SceneObject& parent = world.CreateObject("Parent");
  SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
  Add(parent, "parent");
  Recorder& disabled = Add(parent, "disabled");
  Add(child, "child");
  world.Tick(0.1f);
  journal.Take();

  // "parent" and "child" keep their enabled flags and fall silent through the inactive parent
  // object, "child" by inheritance.
  disabled.SetEnabled(false);
  parent.SetActive(false);
  world.Tick(0.1f);
  EXPECT_TRUE(journal.Of("update").empty());
  EXPECT_TRUE(journal.Of("late").empty());
}

// ---------------------------------------------------------------- destroy

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
  SceneObject& doomed = world.CreateObject("Doomed");
  Recorder& victim = Add(doomed, "victim");
  SceneObject& killer = world.CreateObject("Killer");
  Add(killer, "killer").On("update", [&] {
    // The object is marked at once but stays whole: the lines below show its late update running
    // after this call.
    world.Destroy(doomed);
    EXPECT_TRUE(doomed.IsPendingDestroy());
  });
  // Handles are taken while the targets live. After the tick the references doomed and victim
  // dangle, and only the handles can tell that.
  const Handle<SceneObject> object(doomed);
  const Handle<Recorder> component(victim);
  journal.Take();

  world.Tick(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"victim.start", "killer.start", "victim.update", "killer.update", "victim.late",
                                   "killer.late", "victim.disabled", "victim.destroyed"}));
  EXPECT_TRUE(object.IsMissing());
  EXPECT_TRUE(component.IsMissing());
  EXPECT_THROW(object.Get(), MissingReferenceError);
  // The arrow operator checks the target just as Get does, so it throws before Label is reached.
  EXPECT_THROW(component->Label(), MissingReferenceError);
}

TEST_F(WorldTest, DestroyingAnObjectDestroysItsChildrenDisablingEnabledComponentsFirst) {
  SceneObject& root = world.CreateObject("Root");
  Add(root, "root");
  SceneObject& child = world.CreateObject("Child", &root.GetTransform());
  Add(child, "child");
  // Enabled on being added and then disabled, so it must end without another disabled hook.
  Add(child, "childDisabled").SetEnabled(false);
  SceneObject& off = world.CreateObject("Off", &root.GetTransform());
  Add(off, "off");
  off.SetActive(false);
  SceneObject& leaf = world.CreateObject("Leaf", &off.GetTransform());
  Add(leaf, "leaf");
  SceneObject& bystander = world.CreateObject("Bystander");
  Add(bystander, "bystander");
  const std::vector<Handle<SceneObject>> tree{root, child, off, leaf};
  world.Tick(0.1f);
  journal.Take();

  world.Destroy(root);
  world.Destroy(root);  // twice is once
  world.Tick(0.1f);
  // Pending objects and the bystander still get their update and late update in this frame. Those
  // lines are dropped so that only the destruction is compared.
  Lines ends;
  for (const std::string& line : journal.Take())
    if (line.find(".update") == std::string::npos && line.find(".late") == std::string::npos) ends.push_back(line);
  // The disabled hooks of the whole tree come first, then the destroyed hooks, depth first. The
  // disabled component and the two objects that were inactive get no disabled line.
  EXPECT_EQ(ends, (Lines{"root.disabled", "child.disabled", "root.destroyed", "child.destroyed",
                         "childDisabled.destroyed", "off.destroyed", "leaf.destroyed"}));
  for (const Handle<SceneObject>& h : tree) EXPECT_TRUE(h.IsMissing());
  // Only the bystander is left, in the list of objects, the list of components and the roots of
  // the scene.
  EXPECT_EQ(world.AllObjects().size(), 1u);
  EXPECT_EQ(world.AllComponents().size(), 1u);
  EXPECT_EQ(world.Scenes().ActiveScene().Roots(), std::vector<SceneObject*>{&bystander});
}

TEST_F(WorldTest, DestroyingAComponentLeavesItsObject) {
  SceneObject& object = world.CreateObject("Object");
  Recorder& doomed = Add(object, "doomed");
  Add(object, "kept");
  world.Tick(0.1f);
  journal.Take();

  world.Destroy(doomed);
  EXPECT_EQ(object.GetComponent<Recorder>(), &doomed) << "alive until the end of the frame";
  world.Tick(0.1f);
  // A doomed component takes part in the rest of the frame before it ends, and its object and
  // sibling carry on.
  EXPECT_EQ(journal.Take(), (Lines{"doomed.update", "kept.update", "doomed.late", "kept.late", "doomed.disabled",
                                   "doomed.destroyed"}));
  ASSERT_EQ(object.Components().size(), 1u);
  EXPECT_EQ(object.GetComponent<Recorder>()->Label(), "kept");
  world.Tick(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"kept.update", "kept.late"}));
}

TEST_F(WorldTest, NoDestroyedObjectIsListedAfterTheEndOfTheFrame) {
  // With no components there is no hook to run, so this shows that an object leaves the list
  // without any.
  SceneObject& bare = world.CreateObject("NoComponents");
  SceneObject& kept = world.CreateObject("Kept");
  world.Destroy(bare);
  world.Tick(0.1f);
  ASSERT_EQ(world.AllObjects().size(), 1u);
  EXPECT_EQ(world.AllObjects()[0].get(), &kept);
}

struct TreeEditCase {
  const char* what;
  const char* hook;
  // Runs inside `hook` of the recorder on `child`; may report an object it made in `spawned`.
  std::function<void(World&, SceneObject& child, SceneObject& pool, Handle<SceneObject>& spawned)> edit;
};

TEST_F(WorldTest, ATreeEditedByItsOwnHooksWhileDestroyedLeavesNothingBehind) {
  const TreeEditCase cases[] = {
      {"moved under a live object", "disabled",
       [](World&, SceneObject& child, SceneObject& pool, Handle<SceneObject>&) {
         // The child leaves the doomed tree while that tree is being taken down. It must be
         // destroyed all the same and not live on under the pool.
         child.GetTransform().SetParent(&pool.GetTransform());
       }},
      {"made a root", "disabled",
       [](World&, SceneObject& child, SceneObject&, Handle<SceneObject>&) { child.GetTransform().SetParent(nullptr); }},
      {"given a new child", "destroyed",
       [](World& w, SceneObject& child, SceneObject&, Handle<SceneObject>& spawned) {
         // The parent of the new object is at its end already, so the effect has to go in the same
         // frame.
         spawned = Handle<SceneObject>(w.CreateObject("Effect", &child.GetTransform()));
       }},
      {"given a new child with a component", "disabled",
       [this](World& w, SceneObject& child, SceneObject&, Handle<SceneObject>& spawned) {
         // A component added to a live object is created at once, so this one owes a destroyed
         // line, which the count at the end checks.
         SceneObject& effect = w.CreateObject("Effect", &child.GetTransform());
         Add(effect, "effect");
         spawned = Handle<SceneObject>(effect);
       }},
  };
  for (const TreeEditCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& pool = world.CreateObject("Pool");
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child", &root.GetTransform());
    Handle<SceneObject> spawned;
    // The action refers to locals of this round, so it must not run after the round ends. The Tick
    // below destroys the recorder in time.
    Add(child, "child").On(c.hook, [&] { c.edit(world, child, pool, spawned); });
    const Handle<SceneObject> childHandle(child);
    journal.Take();

    world.Destroy(root);
    world.Tick(0.1f);
    EXPECT_TRUE(childHandle.IsMissing());
    // In the first two rows nothing is assigned to spawned, and an empty handle counts as missing
    // too.
    EXPECT_TRUE(spawned.IsMissing());
    EXPECT_EQ(pool.GetTransform().ChildCount(), 0);
    EXPECT_EQ(world.Scenes().ActiveScene().Roots(), std::vector<SceneObject*>{&pool});
    EXPECT_EQ(world.AllObjects().size(), 1u);
    const Lines lines = journal.Take();
    // Rows that add no "effect" compare zero with zero.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "effect.created"),
              std::count(lines.begin(), lines.end(), "effect.destroyed"));
    // The rows share one world. This round's pool has to be gone before the next round expects its
    // own pool to be the only object.
    world.DestroyImmediate(pool);
  }
}

TEST(WorldTeardown, EndingAWorldRunsTheDestroyHooksOfEveryObjectInEveryScene) {
  Journal journal;
  {
    // The inner block ends the world while the journal is still there to take the teardown's
    // lines.
    World world;
    world.CreateObject("InStart").AddComponent<Recorder>(journal, "start");
    SceneObject& off = world.CreateObject("Off");
    off.AddComponent<Recorder>(journal, "off");
    off.SetActive(false);
    SceneObject& kept = world.CreateObject("Kept");
    kept.AddComponent<Recorder>(journal, "kept");
    // This object and the next cover the places an object can be besides the scene it was created
    // in: kept across loads, or moved to another scene.
    world.Scenes().SurviveLoads(kept);
    SceneObject& lobby = world.CreateObject("InLobby");
    lobby.AddComponent<Recorder>(journal, "lobby");
    world.Scenes().MoveObjectToScene(lobby, world.Scenes().CreateScene("Lobby"));
    world.Tick(0.1f);
    // Drops the set-up's lines, so what follows comes from the teardown alone.
    journal.Take();
  }
  Lines lines = journal.Take();
  // Sorted because the order of teardown between scenes is not part of what is checked. "off" has
  // no disabled line, as its object was inactive already.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (Lines{"kept.destroyed", "kept.disabled", "lobby.destroyed", "lobby.disabled", "off.destroyed",
                          "start.destroyed", "start.disabled"}));
}

// ---------------------------------------------------------------- failures and events

Lines Labelled(const Lines& lines, const std::string& label) {
  Lines out;
  // Keeps the hook part only, so "thrower.update" becomes "update". The dot belongs to the match,
  // so a label that merely begins with the same letters is not taken in.
  for (const std::string& line : lines)
    if (line.rfind(label + ".", 0) == 0) out.push_back(line.substr(label.size() + 1));
  return out;
}

TEST(WorldHooks, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  // Pairs the recorder's word for a hook with the method name that the log message must contain.
  const std::pair<const char*, const char*> hooks[] = {
      {"created", "OnCreated"}, {"enabled", "OnEnabled"},       {"start", "Start"},
      {"update", "Update"},     {"late", "LateUpdate"},         {"disabled", "OnDisabled"},
      {"destroyed", "OnDestroyed"}, {"paused", "OnApplicationPaused"},
  };
  // The second update and late update belong to the last frame: both objects are marked for
  // destruction before it, but end only after it.
  const Lines everyHook{"created", "enabled", "start",  "update",   "late",
                        "paused",  "update",  "late",   "disabled", "destroyed"};
  for (const auto& [hook, hookName] : hooks) {
    SCOPED_TRACE(hook);
    Journal journal;
    World world;
    auto log = std::make_shared<MemoryLogSink>();
    world.Log().AddSink(log);
    // Dormant, so that the action is in place before the created and enabled hooks run. On a live
    // object they would run inside AddComponent, before On is called.
    SceneObject& throwing = world.CreateDormantObject("Thrower");
    throwing.AddComponent<Recorder>(journal, "thrower").On(hook, [] { throw std::runtime_error("boom"); });
    SceneObject& other = world.CreateDormantObject("Other");
    other.AddComponent<Recorder>(journal, "other");
    world.Awaken(throwing);
    world.Awaken(other);
    world.Tick(0.1f);
    world.SendApplicationPause(true);
    world.Destroy(throwing);
    world.Destroy(other);
    world.Tick(0.1f);

    // The list includes the throwing hook itself, so its line has to be written before the action
    // throws.
    EXPECT_EQ(Labelled(journal.lines, "thrower"), everyHook) << "the thrower's own later hooks still run";
    EXPECT_EQ(Labelled(journal.lines, "other"), everyHook);
    const Lines thrown = Labelled(journal.lines, "thrower");
    // One error for each run of the throwing hook: two for "update" and "late", which run in both
    // frames, and one for the others.
    ASSERT_EQ(log->Count(LogLevel::Error), std::count(thrown.begin(), thrown.end(), std::string(hook)));
    for (const LogEntry& entry : log->entries) {
      EXPECT_NE(entry.text.find(hookName), std::string::npos) << entry.text;
      EXPECT_NE(entry.text.find("boom"), std::string::npos) << entry.text;
      // The context names the object whose hook threw, so none of the errors may be laid to
      // "Other".
      EXPECT_EQ(entry.context, "Thrower");
    }
  }
}

struct EventCase {
  const char* what;
  std::function<void(World&)> send;
  const char* hook;
};

TEST_F(WorldTest, ApplicationEventsReachEveryComponent) {
  const EventCase cases[] = {
      {"pause", [](World& w) { w.SendApplicationPause(true); }, "paused"},
      {"resume", [](World& w) { w.SendApplicationPause(false); }, "resumed"},
      {"focus", [](World& w) { w.SendApplicationFocus(true); }, "focused"},
      {"focus lost", [](World& w) { w.SendApplicationFocus(false); }, "unfocused"},
      {"quit", [](World& w) { w.SendApplicationQuit(); }, "quitting"},
  };
  // The four recorders stand for an enabled component, a disabled one, one on an inactive object,
  // and one on an object that survives scene loads.
  SceneObject& active = world.CreateObject("Active");
  Add(active, "enabled");
  Add(active, "disabled").SetEnabled(false);
  SceneObject& inactive = world.CreateObject("Inactive");
  Add(inactive, "inactive");
  inactive.SetActive(false);
  SceneObject& survivor = world.CreateObject("Survivor");
  Add(survivor, "survivor");
  world.Scenes().SurviveLoads(survivor);
  world.Tick(0.1f);
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.what);
    journal.Take();
    c.send(world);
    const std::string hook = c.hook;
    // Unlike updates, these events also reach disabled components and inactive objects.
    EXPECT_EQ(journal.Take(),
              (Lines{"enabled." + hook, "disabled." + hook, "inactive." + hook, "survivor." + hook}));
  }
}

// ---------------------------------------------------------------- worlds side by side

struct Counter {
  // Zero is the value the second world must still show after the first has changed its own.
  int value = 0;
};

TEST(Worlds, TwoWorldsShareNoState) {
  Journal journalOne, journalTwo;
  // The equal seeds matter only for the random draw further down.
  World one(WorldOptions{.seed = 5});
  World two(WorldOptions{.seed = 5});
  SceneObject& a = one.CreateObject("Same");
  a.AddComponent<Recorder>(journalOne, "one");
  SceneObject& b = two.CreateObject("Same");
  b.AddComponent<Recorder>(journalTwo, "two");
  auto logTwo = std::make_shared<MemoryLogSink>();
  two.Log().AddSink(logTwo);

  // From here on only the first world is changed: its own data, objects, log, clock and scenes.
  // The checks that follow look for traces of this in the second.
  one.PerWorld<Counter>().value = 3;
  one.Destroy(a);
  one.Log().Error("only in world one");
  one.Tick(0.5f);
  one.Scenes().CreateScene("Extra");

  EXPECT_EQ(two.PerWorld<Counter>().value, 0);
  // Asking twice gives the same instance, so the value set above is kept and not made anew on each
  // call.
  EXPECT_EQ(&one.PerWorld<Counter>(), &one.PerWorld<Counter>());
  EXPECT_EQ(two.AllObjects().size(), 1u);
  EXPECT_EQ(two.Time().FrameCount(), 0u);
  EXPECT_EQ(two.Time().GameTime(), 0.0);
  EXPECT_TRUE(logTwo->entries.empty());
  EXPECT_EQ(two.Scenes().FindScene("Extra"), nullptr);
  EXPECT_EQ(journalTwo.Take(), (Lines{"two.created", "two.enabled"}));
  // This is the first draw in this test from either world. With a shared generator the second call
  // would get the next number of the sequence instead.
  EXPECT_EQ(one.Random().Range(0, 1000000), two.Random().Range(0, 1000000)) << "same seed, separate sequences";

  // Empties the first world's journal, so that any line in it afterwards would come from ticking
  // the second world.
  journalOne.Take();
  two.Tick(0.5f);
  EXPECT_EQ(journalTwo.Take(), (Lines{"two.start", "two.update", "two.late"}));
  EXPECT_TRUE(journalOne.lines.empty());
}

}  // namespace
}  // namespace engine
