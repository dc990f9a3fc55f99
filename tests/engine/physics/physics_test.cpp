/*
 * Steps small worlds and checks which trigger messages arrive, in what order, and what sphere
 * casts hit. Recorders append a line per message to a shared list, which the fixture's Step clears
 * before each tick, so an expected list covers exactly one frame. The order of creation matters
 * throughout: colliders join the physics in that order, and it decides both the order of pairs and
 * which side of a pair is told first. The later tests change the world between steps or from
 * inside a handler.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Writes "<label> entered <other object>" and "<label> exited <other object>".
class Recorder : public Component {
 public:
  // Keeps a reference to the caller's list, so recorders on different objects write into one
  // sequence and their relative order can be checked.
  Recorder(Lines& lines, std::string label) : lines_(lines), label_(std::move(label)) {}
  void OnTriggerEntered(Collider& other) override { lines_.push_back(label_ + " entered " + other.Object().Name()); }
  void OnTriggerExited(Collider& other) override { lines_.push_back(label_ + " exited " + other.Object().Name()); }

 private:
  Lines& lines_;
  std::string label_;
};

// Runs an action when told that a collider entered.
class OnEnter : public Component {
 public:
  explicit OnEnter(std::function<void(Collider&)> action) : action_(std::move(action)) {}
  // Runs in the middle of the dispatch, so whatever the action does takes effect while other
  // messages of the same step may still be waiting.
  void OnTriggerEntered(Collider& other) override { action_(other); }

 private:
  std::function<void(Collider&)> action_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  // A trigger box with a recorder named after the object.
  SceneObject& Zone(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), Transform* parent = nullptr) {
    SceneObject& o = world.CreateObject(name, parent);
    // Sets the world position, so the place given holds whatever the parent's transform is.
    o.GetTransform().SetPosition(position);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    o.AddComponent<Recorder>(lines, name);
    return o;
  }
  // A plain sphere with a recorder named after the object.
  SceneObject& Ball(const std::string& name, Vec3 position, float radius = 0.5f, Transform* parent = nullptr) {
    SceneObject& o = world.CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    // The recorder carries the object's name, so each line names both sides of the pair.
    o.AddComponent<Recorder>(lines, name);
    return o;
  }
  // One frame; what the recorders wrote during it.
  Lines Step() {
    // Cleared before the tick and not after it, so the lines of the last frame stay readable until
    // the next step.
    lines.clear();
    world.Tick(1.0f / 60.0f);
    return lines;
  }

  World world;
  Lines lines;
};

// ---------------------------------------------------------------- enter and exit

TEST_F(PhysicsTest, BallCrossingAZoneEntersOnceAndExitsOnce) {
  Zone("zone", {0, 0, 5});  // Z from 4.5 to 5.5
  SceneObject& ball = Ball("ball", {0, 0, 0});
  const Lines entered{"zone entered ball", "ball entered zone"};
  const Lines exited{"zone exited ball", "ball exited zone"};
  // The ball's radius is 0.5, so it touches the zone from z = 4 to z = 6: at 5.99 its near edge is
  // at 5.49, still inside, and at 6.01 it is at 5.51, outside. Staying inside gives no further
  // lines, and the jumps to 20 and back to 4 each count as a single change.
  const struct {
    float z;
    Lines expected;
  } steps[] = {
      {3.0f, {}},       {4.0f, entered},  // touching counts
      {5.0f, {}},       {5.99f, {}},      {6.01f, exited}, {6.5f, {}},
      {5.0f, entered},  {20.0f, exited},  {4.0f, entered},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.z);
    ball.GetTransform().SetPosition({0, 0, s.z});
    EXPECT_EQ(Step(), s.expected);
  }
}

TEST_F(PhysicsTest, OnlyActiveAndEnabledComponentsOfTheTwoObjectsAreTold) {
  SceneObject& zone = Zone("zone", {0, 0, 0});
  // Disabled before the first step, so its label must never turn up in the lines.
  zone.AddComponent<Recorder>(lines, "zone's disabled recorder").SetEnabled(false);
  zone.AddComponent<Recorder>(lines, "zone's second recorder");
  SceneObject& ball = Ball("ball", {0, 0, 3});
  SceneObject& bystander = world.CreateObject("bystander");
  // Has a recorder but no collider and no part in the pair, so it must stay silent.
  bystander.AddComponent<Recorder>(lines, "bystander");
  EXPECT_EQ(Step(), Lines{});
  ball.GetTransform().SetPosition({0, 0, 0});
  // All enabled components of the zone are told, in the order they were added, before the ball's.
  EXPECT_EQ(Step(), (Lines{"zone entered ball", "zone's second recorder entered ball", "ball entered zone"}));
}

TEST(PhysicsPairs, ATriggerMeetsAnyColliderOfAnotherObject) {
  // Both colliders sit at the origin and overlap in each case, so only the trigger flags and the
  // owning object decide the result.
  const struct {
    const char* name;
    bool firstIsTrigger;
    bool secondIsTrigger;
    bool sameObject;
    bool meet;
  } cases[] = {
      {"plain and plain", false, false, false, false},
      {"trigger and plain", true, false, false, true},
      {"plain and trigger", false, true, false, true},
      {"trigger and trigger", true, true, false, true},
      {"trigger and plain on one object", true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Lines lines;
    SceneObject& a = world.CreateObject("a");
    a.AddComponent<BoxCollider>().SetIsTrigger(c.firstIsTrigger);
    a.AddComponent<Recorder>(lines, "a");
    SceneObject& b = c.sameObject ? a : world.CreateObject("b");
    b.AddComponent<SphereCollider>().SetIsTrigger(c.secondIsTrigger);
    // With one shared object the recorder is already there, and a second would write the same
    // lines again.
    if (!c.sameObject) b.AddComponent<Recorder>(lines, "b");
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(!lines.empty(), c.meet);
  }
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersEachInTheOrderTheCollidersJoined) {
  // Joined in this order, laid out along Z in another.
  Zone("b", {0, 0, 2});
  // Joins after "b" but before "a" and "c". That is why the ball is told second about "b" and
  // first about the other two.
  SceneObject& ball = Ball("ball", {0, 0, 0});
  Zone("a", {0, 0, 0});
  Zone("c", {0, 0, 3.1f});
  EXPECT_EQ(Step(), (Lines{"ball entered a", "a entered ball"}));
  ball.GetTransform().SetPosition({0, 0, 2.55f});  // leaves a, touches b and c
  // At 2.55 the ball covers 2.05 to 3.05. Zone "b" ends at 2.5 and "c" begins at 2.6, so both are
  // entered in the same step, while "a" ended at 0.5 and is left.
  EXPECT_EQ(Step(), (Lines{"ball exited a", "a exited ball", "b entered ball", "ball entered b", "ball entered c",
                           "c entered ball"}));
}

TEST_F(PhysicsTest, ATurnedBoxIsNotEnteredWithinItsBoundsOutsideItself) {
  // Long along its own Z, turned 45 degrees: its bounds span about 2.47 each way in X and Z.
  Zone("zone", {0, 0, 0}, {1, 1, 6}).GetTransform().SetLocalEulerAngles({0, 45, 0});
  // Inside the bounds on both axes, but the box's long axis runs through (1, 0, 1). This point
  // lies about 2.83 to the side of that axis, far more than the half width of 0.5 plus the radius
  // of 0.1.
  SceneObject& ball = Ball("ball", {2, 0, -2}, 0.1f);
  EXPECT_EQ(Step(), Lines{});
  // The same distance of 2.83 now lies along the long axis, within its half length of 3.
  ball.GetTransform().SetPosition({2, 0, 2});
  EXPECT_EQ(Step(), (Lines{"zone entered ball", "ball entered zone"}));
}

TEST_F(PhysicsTest, APairThatMayNoLongerMeetExits) {
  Zone("zone", {0, 0, 0});
  SceneObject& ball = Ball("ball", {0, 0, 0});
  Step();
  // The zone is a trigger too, so the pair stays valid and neither an exit nor a second entry is
  // due.
  ball.GetComponent<SphereCollider>()->SetIsTrigger(true);
  EXPECT_EQ(Step(), Lines{});  // still a trigger pair
  ball.SetLayer(7);
  world.Physics().SetLayerCollision(0, 7, false);
  // The colliders still overlap. The exit comes from the layers alone, and both sides are told as
  // if the ball had moved out.
  EXPECT_EQ(Step(), (Lines{"zone exited ball", "ball exited zone"}));
}

// Pairs of colliders at rest are kept from step to step: each change that can part them must
// still be seen, however it reaches the collider.
TEST(PhysicsResting, APairAtRestPartsWhenWhatMadeItChanges) {
  const struct {
    const char* name;
    // Takes the whole scene, so one table can hold changes to the matrix, the collider, the object
    // and its parent.
    std::function<void(World&, SceneObject& zoneParent, SceneObject& zone, SceneObject& ball)> change;
  } cases[] = {
      {"the ball's layer may not meet the zone's",
       [](World& w, SceneObject&, SceneObject&, SceneObject& ball) {
         // Parting layers 0 and 6 affects nothing yet, because both objects are on layer 0; the
         // next line is what separates the pair.
         w.Physics().SetLayerCollision(0, 6, false);
         ball.SetLayer(6);
       }},
      {"the layer matrix parts the layers",
       [](World& w, SceneObject&, SceneObject&, SceneObject&) { w.Physics().SetLayerCollision(0, 0, false); }},
      {"the zone is no longer a trigger",
       [](World&, SceneObject&, SceneObject& zone, SceneObject&) { zone.GetComponent<BoxCollider>()->SetIsTrigger(false); }},
      {"the zone's parent moves",
       [](World&, SceneObject& parent, SceneObject&, SceneObject&) { parent.GetTransform().SetPosition({0, 0, 9}); }},
      {"the zone's parent shrinks",
       [](World&, SceneObject& parent, SceneObject&, SceneObject&) { parent.GetTransform().SetLocalScale(Vec3(0.1f)); }},
      {"the zone's parent turns it away",
       [](World&, SceneObject& parent, SceneObject&, SceneObject&) { parent.GetTransform().SetLocalEulerAngles({90, 0, 0}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Lines lines;
    SceneObject& parent = world.CreateObject("track");
    SceneObject& zone = world.CreateObject("zone", &parent.GetTransform());
    zone.GetTransform().SetLocalPosition({0, 0, 2});  // Z from 1 to 3 before the turn
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    box.SetSize({1, 1, 2});
    box.SetIsTrigger(true);
    zone.AddComponent<Recorder>(lines, "zone");
    SceneObject& ball = world.CreateObject("ball");
    // Off center on purpose: the ball spans 2.7 to 2.9 inside the zone's 1 to 3. Shrinking the
    // parent to 0.1 pulls the zone to 0.1 to 0.3, and turning it swings the zone off the Z axis,
    // so both changes leave the ball outside.
    ball.GetTransform().SetPosition({0, 0, 2.8f});
    ball.AddComponent<SphereCollider>().SetRadius(0.1f);
    // Several steps, so that the pair has come to rest before the change. The single line also
    // shows that resting repeats no entry.
    world.Run(3, 1.0f / 60.0f);
    ASSERT_EQ(lines, Lines{"zone entered ball"});
    lines.clear();
    c.change(world, parent, zone, ball);
    world.Run(3, 1.0f / 60.0f);
    // The ball has no recorder, so one line is the full result. Three steps would also reveal an
    // exit that was repeated.
    EXPECT_EQ(lines, Lines{"zone exited ball"});
  }
}

// ---------------------------------------------------------------- layers

TEST(PhysicsLayers, TheMatrixBlocksExactlyThePairsSetApart) {
  // Only 3 with 4 is set apart, yet 4 with 3 is blocked as well: the matrix is symmetric. Each of
  // the two layers still meets itself and other layers.
  const struct {
    int zoneLayer;
    int ballLayer;
    bool meet;
  } cases[] = {{3, 4, false}, {4, 3, false}, {3, 3, true}, {4, 4, true}, {3, 5, true}, {0, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.zoneLayer) + " with " + std::to_string(c.ballLayer));
    World world;
    Lines lines;
    world.Physics().SetLayerCollision(3, 4, false);
    // The query must agree with what the step then does for the same two layers.
    EXPECT_EQ(world.Physics().LayersCollide(c.zoneLayer, c.ballLayer), c.meet);
    SceneObject& zone = world.CreateObject("zone");
    zone.SetLayer(c.zoneLayer);
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    zone.AddComponent<Recorder>(lines, "zone");
    SceneObject& ball = world.CreateObject("ball");
    ball.SetLayer(c.ballLayer);
    ball.AddComponent<SphereCollider>();
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(lines.size(), c.meet ? 1u : 0u);
  }
}

TEST(PhysicsLayers, LayersOutsideTheRangeAreRejected) {
  World world;
  // Layers run from 0 to 31. Either argument can be out of range, and both the setter and the
  // query check for it.
  EXPECT_THROW(world.Physics().SetLayerCollision(32, 0, false), std::out_of_range);
  EXPECT_THROW(world.Physics().SetLayerCollision(0, -1, false), std::out_of_range);
  EXPECT_THROW((void)world.Physics().LayersCollide(0, 32), std::out_of_range);
}

// ---------------------------------------------------------------- leaving and joining again

Collider& BallCollider(SceneObject& ball) { return *ball.GetComponentInChildren<Collider>(true); }

// The ball, a child of "racer", starts inside the zone.
class LeavingTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Zone("zone", {0, 0, 0});
    SceneObject& racer = world.CreateObject("racer");
    // A child of "racer", so that one of the ways to leave can go through the parent without
    // touching the ball itself.
    ball = &Ball("ball", {0, 0, 0}, 0.5f, &racer.GetTransform());
    // Uses up the first entry. The tests that follow start from a pair already known to the
    // physics, so an entry they see is a new one.
    ASSERT_EQ(Step(), (Lines{"zone entered ball", "ball entered zone"}));
  }
  SceneObject* ball = nullptr;
};

// One way to take the ball out of the physics and the matching way to bring it back. Both are
// plain function pointers, so the lambdas in the table cannot capture anything.
struct LeaveCase {
  const char* name;
  void (*leave)(SceneObject& ball);
  void (*back)(SceneObject& ball);
};
// GoogleTest finds this by overload when it prints a parameter, so a failure shows the case's name
// and not raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

const LeaveCase kLeaveCases[] = {
    {"collider_disabled", [](SceneObject& b) { BallCollider(b).SetEnabled(false); },
     [](SceneObject& b) { BallCollider(b).SetEnabled(true); }},
    {"object_deactivated", [](SceneObject& b) { b.SetActive(false); }, [](SceneObject& b) { b.SetActive(true); }},
    {"parent_deactivated", [](SceneObject& b) { b.GetTransform().Parent()->Object().SetActive(false); },
     [](SceneObject& b) { b.GetTransform().Parent()->Object().SetActive(true); }},
};

// LeavingTest supplies the scene and WithParamInterface the parameter, so the same fixture also
// serves tests without one.
class LeaveAndBackTest : public LeavingTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveAndBackTest, LeavingGivesNoExitAndComingBackEntersAtTheNextStep) {
  GetParam().leave(*ball);
  EXPECT_EQ(Step(), Lines{});
  // A second empty step shows that the exit is not merely delayed.
  EXPECT_EQ(Step(), Lines{});
  GetParam().back(*ball);
  EXPECT_EQ(Step(), (Lines{"zone entered ball", "ball entered zone"}));
  // The return counts as one entry, after which the pair rests again.
  EXPECT_EQ(Step(), Lines{});
}

// No step runs between the two calls, so the pair must be forgotten at the moment of leaving. If
// the step only compared overlaps with those of the last frame, it would see no change and give no
// lines.
TEST_P(LeaveAndBackTest, LeavingAndComingBackInOneFrameEntersAnew) {
  GetParam().leave(*ball);
  GetParam().back(*ball);
  EXPECT_EQ(Step(), (Lines{"zone entered ball", "ball entered zone"}));
}

TEST_P(LeaveAndBackTest, MovingAwayAndBackWhileOutEntersOnceWithoutAnExit) {
  GetParam().leave(*ball);
  // The pair is already forgotten here, so moving out of the zone gives no exit either.
  ball->GetTransform().SetPosition({0, 0, 10});
  EXPECT_EQ(Step(), Lines{});
  ball->GetTransform().SetPosition({0, 0, 0});
  GetParam().back(*ball);
  EXPECT_EQ(Step(), (Lines{"zone entered ball", "ball entered zone"}));
}

// The name becomes part of the test's name, which is why the table uses underscores and no spaces.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveAndBackTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeavingTest, ADestroyedColliderOrObjectGoesWithoutAnExit) {
  SceneObject& other = Ball("other", {0, 0, 0.2f});
  EXPECT_EQ(Step(), (Lines{"zone entered other", "other entered zone"}));
  // Only the collider goes here, while the next line destroys a whole object. The ball's object
  // survives, so the pointer can still be used below.
  world.Destroy(BallCollider(*ball));
  world.Destroy(other);
  EXPECT_EQ(Step(), Lines{});  // both are there until the frame ends, still inside
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(ball->GetComponent<Collider>(), nullptr);
}

// ---------------------------------------------------------------- handlers that change the world

// A killer zone (joined first) and a plain zone, both overlapping the ball: the killer's
// first component runs `action` on every collider that enters, before its recorder.
class HandlerTest : public PhysicsTest {
 protected:
  void Arrange(std::function<void(Collider&)> action) {
    // The two triggers must not meet each other: the killer ends at z = 0.5 and the zone begins at
    // 0.7. The ball covers 0.1 to 1.1 and so touches both.
    killer = &world.CreateObject("killer");
    killer->AddComponent<BoxCollider>().SetIsTrigger(true);
    // Added before the recorder, so the action has already run when the killer's own recorder
    // would be told.
    killer->AddComponent<OnEnter>(std::move(action));
    killer->AddComponent<Recorder>(lines, "killer");
    Zone("zone", {0, 0, 1.2f});
    ball = &Ball("ball", {0, 0, 0.6f});
  }
  SceneObject* killer = nullptr;
  SceneObject* ball = nullptr;
};

TEST_F(HandlerTest, DisablingTheEnteringColliderStopsEveryCallAboutIt) {
  // Both pairs were found before the action ran, yet even the killer's own recorder stays silent.
  // The collider's state therefore has to be checked again before each call.
  Arrange([](Collider& other) { other.SetEnabled(false); });
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(Step(), Lines{});
  ball->GetComponent<SphereCollider>()->SetEnabled(true);
  EXPECT_EQ(Step(), Lines{});  // disabled again by the killer, before anyone else hears of it
}

TEST_F(HandlerTest, DisablingAndEnablingTheEnteringColliderEntersAnewNextStep) {
  int kills = 0;
  // Only the first entry toggles the collider. The second call returns at once, which lets the new
  // entry reach everyone.
  Arrange([&](Collider& other) {
    if (kills++ > 0) return;
    other.SetEnabled(false);
    other.SetEnabled(true);
  });
  // Being enabled again by the time the zone's turn comes is not enough: the entries found earlier
  // belong to the time before the toggle and are dropped.
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(Step(), (Lines{"killer entered ball", "ball entered killer", "zone entered ball", "ball entered zone"}));
  EXPECT_EQ(kills, 2);
}

TEST_F(HandlerTest, DeactivatingItsOwnObjectSilencesItButNotOtherPairs) {
  Arrange([&](Collider&) { killer->SetActive(false); });
  EXPECT_EQ(Step(), (Lines{"zone entered ball", "ball entered zone"}));
  // Back in, the killer has joined after the ball, so the ball hears of the entry first.
  killer->SetActive(true);
  // The killer's action deactivates it again before its recorder is reached, so its own line is
  // missing.
  EXPECT_EQ(Step(), (Lines{"ball entered killer"}));
}

TEST_F(HandlerTest, DestroyingTheEnteringObjectLetsTheFrameFinishAndGivesNoExit) {
  Arrange([](Collider& other) { other.World().Destroy(other.Object()); });
  // Destroy waits for the end of the frame, so the ball is still there for the rest of the
  // dispatch and all four messages arrive.
  EXPECT_EQ(Step(), (Lines{"killer entered ball", "ball entered killer", "zone entered ball", "ball entered zone"}));
  // The killer and the zone are left.
  EXPECT_EQ(world.AllObjects().size(), 2u);
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(HandlerTest, DestroyingTheEnteringObjectAtOnceStopsEveryCallAboutIt) {
  // Takes effect inside the call, unlike Destroy, so the dispatch must not touch the collider
  // afterwards. The fixture's ball pointer is also unusable from here on.
  Arrange([](Collider& other) { other.World().DestroyImmediate(other.Object()); });
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(HandlerTest, MovingTheEnteringObjectAwayExitsAtTheNextStep) {
  Arrange([](Collider& other) { other.GetTransform().SetPosition({0, 0, 50}); });
  // The step's pairs are settled before the handlers run, so the zone is still entered although
  // the ball is already at z = 50.
  EXPECT_EQ(Step(), (Lines{"killer entered ball", "ball entered killer", "zone entered ball", "ball entered zone"}));
  EXPECT_EQ(Step(), (Lines{"killer exited ball", "ball exited killer", "zone exited ball", "ball exited zone"}));
}

TEST_F(HandlerTest, CollidersAddedDuringDispatchEnterAtTheNextStep) {
  // Enough new colliders that the physics' own lists must grow while it dispatches.
  bool spawned = false;
  Arrange([&](Collider& other) {
    // Without this guard the probe's own entry would spawn another batch in the following step.
    if (std::exchange(spawned, true)) return;
    for (int i = 0; i < 64; ++i) {
      SceneObject& far = world.CreateObject("far");
      far.GetTransform().SetPosition(Vec3(0, 0, 100 + i));
      far.AddComponent<SphereCollider>().SetIsTrigger(true);
    }
    SceneObject& probe = world.CreateObject("probe");
    // At z = 0.6 with radius 0.3 the probe covers 0.3 to 0.9, so it reaches both the killer and
    // the zone. It has no recorder, which leaves one line per zone.
    probe.GetTransform().SetPosition(other.GetTransform().Position());
    probe.AddComponent<SphereCollider>().SetRadius(0.3f);
  });
  EXPECT_EQ(Step(), (Lines{"killer entered ball", "ball entered killer", "zone entered ball", "ball entered zone"}));
  EXPECT_EQ(Step(), (Lines{"killer entered probe", "zone entered probe"}));
}

TEST_F(HandlerTest, AThrowingHandlerIsLoggedAndTheOthersAreStillTold) {
  auto sink = std::make_shared<MemoryLogSink>();
  world.Log().AddSink(sink);
  Arrange([](Collider&) { throw std::runtime_error("zone broke"); });
  // The exception ends only the component that threw it: the recorder on the same object still
  // gets its message.
  EXPECT_EQ(Step(), (Lines{"killer entered ball", "ball entered killer", "zone entered ball", "ball entered zone"}));
  EXPECT_EQ(sink->Count(LogLevel::Error), 1);
  EXPECT_TRUE(sink->Contains("zone broke"));
}

// ---------------------------------------------------------------- sphere casts

Collider& Block(World& world, const std::string& name, Vec3 position, int layer = 0) {
  SceneObject& o = world.CreateObject(name);
  o.SetLayer(layer);
  o.GetTransform().SetPosition(position);
  // Keeps the default size of 1, so the near face lies 0.5 before the given position.
  return o.AddComponent<BoxCollider>();
}

Collider& Orb(World& world, const std::string& name, Vec3 position, float radius) {
  SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(position);
  SphereCollider& s = o.AddComponent<SphereCollider>();
  s.SetRadius(radius);
  return s;
}

// A sphere of radius 0.5 from the origin along +Z.
std::optional<RaycastHit> Cast(World& world, float maxDistance, LayerMask mask = {~0u}) {
  // The default mask has all 32 bits set, one for each layer.
  return world.Physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, maxDistance, mask);
}

TEST(PhysicsSphereCast, HitsJustWithinItsRangeAndMissesJustBeyond) {
  // The contact is how far the cast sphere's center travels, and the point lies on the target's
  // surface. For the box that is 9.5 - 0.5 = 9, for the sphere 10 - 1 - 0.5 = 8.5.
  const struct {
    const char* name;
    bool box;
    float contact;
    Vec3 point;
  } cases[] = {
      {"box", true, 9.0f, {0, 0, 9.5f}},   // near face at 9.5
      {"sphere", false, 8.5f, {0, 0, 9}},  // radius 1 around z = 10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    // No step runs before the cast, so a collider must be found as soon as it is added.
    Collider& target = c.box ? Block(world, "target", {0, 0, 10}) : Orb(world, "target", {0, 0, 10}, 1.0f);
    EXPECT_FALSE(Cast(world, c.contact - 1e-3f));
    const std::optional<RaycastHit> hit = Cast(world, c.contact + 1e-3f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &target);
    EXPECT_NEAR(hit->distance, c.contact, 1e-4f);
    EXPECT_NEAR(glm::length(hit->point - c.point), 0.0f, 1e-4f);
  }
}

TEST(PhysicsSphereCast, TakesTheNearestColliderOnTheMaskedLayers) {
  World world;
  // Created farthest first, so returning the first match in creation order would fail.
  Block(world, "far", {0, 0, 20}, 2);
  Collider& near = Block(world, "near", {0, 0, 10}, 5);
  Collider& middle = Block(world, "middle", {0, 0, 15}, 2);
  const struct {
    const char* name;
    LayerMask mask;
    const Collider* hit;
  } cases[] = {
      {"every layer", {~0u}, &near},
      {"near's layer left out", {~(1u << 5)}, &middle},
      {"near's layer only", {1u << 5}, &near},
      {"no layer with a collider", {1u << 3}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RaycastHit> hit = Cast(world, 100.0f, c.mask);
    EXPECT_EQ(hit ? hit->collider : nullptr, c.hit);
  }
}

TEST(PhysicsSphereCast, SkipsWhatItStartsInAndHitsTriggersAhead) {
  World world;
  Block(world, "around", {0, 0, 0}).GetTransform().SetLocalScale(Vec3(3.0f));  // the origin is inside
  Orb(world, "touching", {0, 0, -1.0f}, 0.5f);                                    // touches the cast sphere
  Collider& trigger = Block(world, "trigger", {0, 0, 6});
  trigger.SetIsTrigger(true);
  const std::optional<RaycastHit> hit = Cast(world, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &trigger);
  // The trigger's near face is at 5.5, less the cast radius of 0.5.
  EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
}

TEST(PhysicsSphereCast, MeetsCollidersWhereTheLastStepFoundThemAndNewOnesAsTheyAre) {
  World world;
  Collider& moving = Block(world, "moving", {0, 0, 10});
  Collider& still = Block(world, "still", {0, 0, 20});
  world.Tick(1.0f / 60.0f);
  // A move through the transform reaches the physics at the next step, so the cast below still
  // finds this collider at its old place.
  moving.GetTransform().SetPosition({0, 0, 30});
  EXPECT_EQ(Cast(world, 100.0f)->collider, &moving);  // still at 10 for physics
  world.Tick(1.0f / 60.0f);
  EXPECT_EQ(Cast(world, 100.0f)->collider, &still);

  BoxCollider& added = static_cast<BoxCollider&>(Block(world, "added", {0, 0, 5}));
  EXPECT_EQ(Cast(world, 100.0f)->collider, &added);
  // The near face is at 4.5, less the radius of 0.5. No step has run since the collider was added.
  EXPECT_NEAR(Cast(world, 100.0f)->distance, 4.0f, 1e-4f);
  added.SetSize(Vec3(3.0f));
  EXPECT_NEAR(Cast(world, 100.0f)->distance, 3.0f, 1e-4f);
  world.Tick(1.0f / 60.0f);
  // This time a step has already taken the collider in, and the new size must still count at once,
  // unlike a move. Size 3 put the near face at 3.5 for a distance of 3; size 1 brings it back to
  // 4.
  added.SetSize(Vec3(1.0f));
  EXPECT_NEAR(Cast(world, 100.0f)->distance, 4.0f, 1e-4f);

  // Disabling and deactivating also count without a step: the cast falls through to the next
  // collider at 20, then to the one at 30.
  added.SetEnabled(false);
  EXPECT_EQ(Cast(world, 100.0f)->collider, &still);
  still.Object().SetActive(false);
  EXPECT_EQ(Cast(world, 100.0f)->collider, &moving);
}

// Runs an action in its disabled hook.
class OnDisable : public Component {
 public:
  explicit OnDisable(std::function<void()> action) : action_(std::move(action)) {}
  // Called while the change that disables the component is still under way, so the action can
  // interfere with its siblings in the middle of it.
  void OnDisabled() override { action_(); }

 private:
  std::function<void()> action_;
};

TEST(PhysicsSphereCast, MissesAColliderDisabledByASiblingWhileItsObjectIsDeactivated) {
  World world;
  SceneObject& o = world.CreateObject("gate");
  o.GetTransform().SetPosition({0, 0, 10});
  BoxCollider* box = nullptr;
  // Added before the box exists, hence the capture by reference: the pointer is filled in on the
  // next line, before the hook can run.
  o.AddComponent<OnDisable>([&box] { box->SetEnabled(false); });
  box = &o.AddComponent<BoxCollider>();
  ASSERT_TRUE(Cast(world, 100.0f));
  // The box is disabled twice over, by its object and by its sibling's hook. It must leave the
  // physics cleanly and not be left behind as something a cast can hit.
  o.SetActive(false);
  EXPECT_FALSE(Cast(world, 100.0f));
  o.SetActive(true);
  // Activating the object does not undo the box's own disabled state, which has to be lifted
  // separately.
  EXPECT_FALSE(Cast(world, 100.0f)) << "still disabled";
  box->SetEnabled(true);
  EXPECT_TRUE(Cast(world, 100.0f));
}

TEST(PhysicsSphereCast, FindsALongColliderFromAnyDirection) {
  World world;
  // Reaches from z = 50 to z = 150, far behind any cast near its far end.
  SceneObject& floor = world.CreateObject("floor");
  floor.GetTransform().SetPosition({0, 0, 100});
  floor.AddComponent<BoxCollider>().SetSize({2, 2, 100});
  // A crowd of small colliders beside the long one, so a search that looks only at positions near
  // the cast could miss the floor, whose center may be 50 away.
  for (int i = 0; i < 300; ++i) Block(world, "post", {10, 0, static_cast<float>(i)});
  world.Tick(1.0f / 60.0f);
  const struct {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float distance;
  } cases[] = {
      {"down onto its far end", {0, 5, 149}, {0, -1, 0}, 3.5f},
      {"backwards into its far face", {0, 0, 160}, {0, 0, -1}, 9.5f},
      {"forwards into its near face", {0, 0, 40}, {0, 0, 1}, 9.5f},
      {"sideways across it", {-5, 0, 120}, {1, 0, 0}, 3.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RaycastHit> hit = world.Physics().SphereCast(c.origin, 0.5f, c.direction, 20.0f, {~0u});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &floor);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  }
}

TEST(PhysicsSphereCast, DirectionNeedNotBeUnitButMustNotBeZero) {
  World world;
  Block(world, "block", {0, 0, 10});
  const std::optional<RaycastHit> hit = world.Physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 7}, 100.0f, {~0u});
  ASSERT_TRUE(hit);
  // The distance is in world units, 10 - 0.5 - 0.5, and not in multiples of the direction's length
  // of 7.
  EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
  // A zero direction is an ordinary miss, while a negative radius throws.
  EXPECT_FALSE(world.Physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, 100.0f, {~0u}));
  EXPECT_THROW((void)world.Physics().SphereCast({0, 0, 0}, -0.5f, {0, 0, 1}, 100.0f, {~0u}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
