/*
 * Fires camera shakes in a small world and steps it in sixtieths of a second, comparing the
 * reported offset with the camera's local position. GenerateImpulse starts a shake, world ticks
 * carry it on, and it ends when its duration has run out or the component is disabled. The fixture
 * gives the camera a parent rig and a rest position away from the origin, so a shake that wrote
 * world coordinates or returned to zero would show up.
 */
#include "sdk/camera/camera_shake_impulse.h"

#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace sdk {
namespace {

constexpr float kStep = 1.0f / 60.0f;
const engine::Vec3 kRest(0.0f, 1.5f, -4.0f);

class CameraShakeImpulseTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the component already exists when its type is
  // registered and the rest position is set. The tests therefore need a shake that returns to the
  // pose held at the impulse, not the one at creation.
  CameraShakeImpulseTest() {
    CameraShakeImpulse::Register(types);
    rig.GetTransform().SetLocalPosition(engine::Vec3(0.0f, 3.0f, 0.0f));
    lens.GetTransform().SetLocalPosition(kRest);
  }

  // Sets a designer field through the registry, as content would.
  void SetField(const char* name, float value) {
    void* object = &shake;
    const engine::FieldInfo* field = types.Of<CameraShakeImpulse>()->FindField(name, object);
    // ASSERT_NE leaves just this helper: after a misspelt name the calling test is marked failed
    // but carries on with the field unchanged.
    ASSERT_NE(field, nullptr) << name;
    *static_cast<float*>(field->member(object)) = value;
  }

  // Declaration order matters here: the world takes the registry's address, and the three
  // references below come out of the world.
  engine::TypeRegistry types;
  engine::World world{{&types}};
  engine::SceneObject& rig = world.CreateObject("CameraRig");
  engine::SceneObject& lens = world.CreateObject("Camera", &rig.GetTransform());
  CameraShakeImpulse& shake = lens.AddComponent<CameraShakeImpulse>();
};

TEST_F(CameraShakeImpulseTest, OffsetsAtOnceAndDiesAwayBackToRest) {
  world.Tick(kStep);
  shake.GenerateImpulse();
  EXPECT_TRUE(shake.IsShaking());
  EXPECT_GT(glm::length(shake.Offset()), 0.0f);
  EXPECT_EQ(lens.GetTransform().LocalPosition(), kRest + shake.Offset());

  world.Run(6, kStep);  // 0.1 s into the default 0.4 s
  EXPECT_GT(glm::length(shake.Offset()), 0.0f);
  EXPECT_EQ(lens.GetTransform().LocalPosition(), kRest + shake.Offset());

  world.Run(18, kStep);  // 0.4 s
  // Six and eighteen steps make 24, and 24/60 is 0.4 s. The comparisons below are exact, so a
  // rounding error left in the camera's position would fail.
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(shake.Offset(), engine::Vec3(0.0f));
  EXPECT_EQ(lens.GetTransform().LocalPosition(), kRest);
}

TEST_F(CameraShakeImpulseTest, TheShakeWeakensAsItGoes) {
  SetField("_frequency", 0.0f);  // a steady push, so only the fade changes the offset
  shake.GenerateImpulse();
  float last = glm::length(shake.Offset());
  // Twenty steps are 0.33 s, inside the default 0.4 s. Going past the end would compare zero with
  // zero, and the strict EXPECT_LT would fail.
  for (int frame = 0; frame < 20; ++frame) {
    world.Tick(kStep);
    const float now = glm::length(shake.Offset());
    EXPECT_LT(now, last) << frame;
    last = now;
  }
}

TEST_F(CameraShakeImpulseTest, DesignerSettingsDecideStrengthAndLength) {
  SetField("_amplitude", 1.0f);
  SetField("_duration", 1.0f);
  shake.GenerateImpulse();
  EXPECT_NEAR(shake.Offset().x, 1.0f, 1e-6f);  // full strength at the impulse
  // 54 steps reach 0.9 s, beyond the default length, so a shake still running proves that the
  // field was read. Six more make 60 steps, the full second.
  world.Run(54, kStep);  // 0.9 s
  EXPECT_TRUE(shake.IsShaking());
  world.Run(6, kStep);
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(lens.GetTransform().LocalPosition(), kRest);
}

TEST_F(CameraShakeImpulseTest, IsTheSameOnEveryRun) {
  auto record = [](engine::World& world, CameraShakeImpulse& shake) {
    std::vector<engine::Vec3> offsets;
    world.Tick(kStep);
    shake.GenerateImpulse();
    for (int frame = 0; frame < 30; ++frame) {
      offsets.push_back(shake.Offset());
      world.Tick(kStep);
    }
    return offsets;
  };
  // This world has different settings, and its camera has no parent and no rest position set. The
  // recorded offsets must still match exactly, so they cannot draw on any of these.
  engine::World other{{&types, 99}};
  CameraShakeImpulse& otherShake = other.CreateObject("Camera").AddComponent<CameraShakeImpulse>();
  EXPECT_EQ(record(world, shake), record(other, otherShake));
}

TEST_F(CameraShakeImpulseTest, TheFollowedParentMovesFreelyDuringAShake) {
  shake.GenerateImpulse();
  for (int frame = 0; frame < 30; ++frame) {
    rig.GetTransform().SetPosition(engine::Vec3(0.0f, 3.0f, frame * 0.5f));
    world.Tick(kStep);
  }
  EXPECT_EQ(lens.GetTransform().LocalPosition(), kRest);
  // The last pass has frame 29, and 29 * 0.5 is 14.5: the rig stands where it was put. Thirty
  // steps also outlast the shake, so the lens is back at its local rest.
  EXPECT_EQ(rig.GetTransform().Position().z, 14.5f);
}

TEST_F(CameraShakeImpulseTest, StandsStillWhileTheGameIsPaused) {
  shake.GenerateImpulse();
  world.Run(3, kStep);
  const engine::Vec3 held = shake.Offset();
  world.Time().SetTimeScale(0.0f);
  // Sixty steps are a full second of real time. A shake that ignored the time scale would have
  // ended long before.
  world.Run(60, kStep);
  EXPECT_EQ(shake.Offset(), held);
  EXPECT_TRUE(shake.IsShaking());
}

TEST_F(CameraShakeImpulseTest, DisablingMidShakeReturnsToRest) {
  shake.GenerateImpulse();
  world.Run(3, kStep);
  shake.SetEnabled(false);
  EXPECT_FALSE(shake.IsShaking());
  // No tick runs between disabling and this check, so the position has to be restored within
  // SetEnabled itself.
  EXPECT_EQ(lens.GetTransform().LocalPosition(), kRest);
  shake.GenerateImpulse();  // refused: nothing would bring it back
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(lens.GetTransform().LocalPosition(), kRest);
}

TEST_F(CameraShakeImpulseTest, ASecondImpulseRestartsFromTheSameRest) {
  shake.GenerateImpulse();
  world.Run(12, kStep);
  // The camera is off its rest here, 0.2 s into the first shake. Taking the current position as
  // the new rest would leave it displaced for good, which the last check would catch.
  shake.GenerateImpulse();
  world.Run(20, kStep);
  EXPECT_TRUE(shake.IsShaking());  // 0.53 s after the first, 0.33 s after the second
  // The second shake has now run 25 steps, or 0.42 s, one step more than its 0.4 s.
  world.Run(5, kStep);
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(lens.GetTransform().LocalPosition(), kRest);
}

}  // namespace
}  // namespace sdk
