/*
 * Checks what a RandomColor component does to its object when the world first ticks. It puts a
 * colour drawn from its list and an outline width into the renderer's property block, and gives
 * the object a uniform size between 0.9 and 1.4. Each test builds objects, ticks the world once to
 * start them, then reads the block and the transform back. A memory log sink catches the error
 * reported when the object has no renderer.
 */
#include "game/screens/random_color.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

class RandomColorTest : public testing::Test {
 protected:
  // The sink is attached before any object exists, so errors raised while a component starts are
  // recorded too.
  RandomColorTest() { world.Log().AddSink(log); }

  // A decorated object with a renderer, started.
  engine::SceneObject& Decorated(std::vector<engine::Color> colors) {
    engine::SceneObject& object = world.CreateObject("Stone");
    // A scale of 3 lies outside the 0.9 to 1.4 range, so a size that was never set fails the range
    // checks.
    object.GetTransform().SetLocalScale({3, 3, 3});
    object.AddComponent<engine::MeshRenderer>().SetColor({0.5f, 0.5f, 0.5f, 1});
    // The list is filled before the test's Tick, which is when the colour is drawn.
    object.AddComponent<RandomColor>().m_colors = std::move(colors);
    return object;
  }
  static const engine::MaterialPropertyBlock& Block(engine::SceneObject& object) {
    return object.GetComponent<engine::MeshRenderer>()->PropertyBlock();
  }
  // Returns the x scale after checking that y and z equal it exactly, so one number stands for the
  // whole size.
  static float Size(engine::SceneObject& object) {
    const engine::Vec3& scale = object.GetTransform().LocalScale();
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);
    return scale.x;
  }

  engine::World world;
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(RandomColorTest, WithOneColourEveryObjectTakesItAndOnlyItsUniformSizeVaries) {
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < 20; ++i) objects.push_back(&Decorated({kRed}));
  world.Tick(0.1f);
  std::set<float> sizes;
  for (engine::SceneObject* object : objects) {
    EXPECT_EQ(Block(*object).GetColor("_Color"), kRed);
    EXPECT_FLOAT_EQ(Block(*object).GetFloat("_Outline"), 0.0009f);
    const float size = Size(*object);
    EXPECT_GE(size, 0.9f);
    EXPECT_LE(size, 1.4f);
    sizes.insert(size);
  }
  // A size shared by all 20 objects would leave one entry in the set; asking for more than 10
  // leaves room for chance repeats.
  EXPECT_GT(sizes.size(), 10u) << "each object draws its own size";
  EXPECT_EQ(objects[0]->GetComponent<engine::MeshRenderer>()->Color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}))
      << "the renderer's own colour is left as it was";
}

TEST_F(RandomColorTest, EveryListedColourCanBeDrawn) {
  std::vector<engine::SceneObject*> objects;
  // With even draws, the chance that 60 objects miss one of three colours is below one in a
  // billion, so the test does not fail by bad luck.
  for (int i = 0; i < 60; ++i) objects.push_back(&Decorated({kRed, kGreen, kBlue}));
  world.Tick(0.1f);
  int red = 0, green = 0, blue = 0;
  for (engine::SceneObject* object : objects) {
    const engine::Color color = Block(*object).GetColor("_Color");
    red += color == kRed;
    green += color == kGreen;
    blue += color == kBlue;
  }
  // A colour from outside the list would count in none of the three sums and bring the total below
  // 60.
  EXPECT_EQ(red + green + blue, 60);
  EXPECT_GT(red, 0);
  EXPECT_GT(green, 0);
  EXPECT_GT(blue, 0);
}

TEST_F(RandomColorTest, WithNoColoursTheObjectKeepsItsColourAndStillGetsOutlineAndSize) {
  engine::SceneObject& object = Decorated({});
  world.Tick(0.1f);
  // With an empty list the property is left unset, rather than set to some default colour.
  EXPECT_FALSE(Block(object).HasColor("_Color"));
  EXPECT_TRUE(Block(object).HasFloat("_Outline"));
  EXPECT_LE(Size(object), 1.4f);
  EXPECT_GE(Size(object), 0.9f);
}

TEST_F(RandomColorTest, TheOutlineWidthFollowsThePlatform) {
  struct Case {
    engine::PlatformKind platform;
    float outline;
  };
  for (const Case& c : {Case{engine::PlatformKind::Desktop, 0.0009f}, Case{engine::PlatformKind::Android, 0.0009f},
                        Case{engine::PlatformKind::IPhone, 0.015f}}) {
    // The platform is set before the object is created and started. Objects from earlier passes
    // stay in the same world, but only the new one is read.
    world.SetPlatform(c.platform);
    engine::SceneObject& object = Decorated({kRed});
    world.Tick(0.1f);
    EXPECT_FLOAT_EQ(Block(object).GetFloat("_Outline"), c.outline) << engine::PlatformKindName(c.platform);
  }
}

TEST_F(RandomColorTest, WithoutARendererItFailsAtStartNamingTheObjectAndChangesNothing) {
  engine::SceneObject& object = world.CreateObject("Bare");
  object.GetTransform().SetLocalScale({3, 3, 3});
  object.AddComponent<RandomColor>().m_colors = {kRed};
  world.Tick(0.1f);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains("RandomColor on Bare"));
  // The scale is still 3, so the failure comes before any size is applied.
  EXPECT_EQ(object.GetTransform().LocalScale().x, 3.0f);
}

}  // namespace
