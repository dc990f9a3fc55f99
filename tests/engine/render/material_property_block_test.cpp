/*
 * Tests a block of named colours and floats, first by itself and then as the override a
 * MeshRenderer holds. Values go in by name, are handed to the renderer with SetPropertyBlock and
 * come back through GetPropertyBlock, and the tests change one side after each copy to show that
 * the other stays as it was.
 */
#include "engine/render/material_property_block.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 0.5f};

TEST(MaterialPropertyBlock, KeepsTheLastValueSetUnderEachName) {
  MaterialPropertyBlock block;
  block.SetColor("_Color", kRed);
  block.SetFloat("_Outline", 0.0009f);
  block.SetColor("_Color", kBlue);
  block.SetFloat("_Outline", 0.015f);

  EXPECT_EQ(block.GetColor("_Color"), kBlue);
  EXPECT_FLOAT_EQ(block.GetFloat("_Outline"), 0.015f);
  // A size of one shows that the second set replaced the entry and did not add another beside it.
  EXPECT_EQ(block.Colors().size(), 1u);
  EXPECT_EQ(block.Floats().size(), 1u);
}

TEST(MaterialPropertyBlock, ColoursAndFloatsAreApartAndUnsetNamesReadZero) {
  MaterialPropertyBlock block;
  EXPECT_TRUE(block.IsEmpty());
  block.SetColor("_Tint", kRed);
  block.SetFloat("_Glow", 2.0f);

  EXPECT_FALSE(block.IsEmpty());
  EXPECT_TRUE(block.HasColor("_Tint"));
  EXPECT_FALSE(block.HasFloat("_Tint"));
  EXPECT_FLOAT_EQ(block.GetFloat("_Tint"), 0.0f);
  EXPECT_FALSE(block.HasColor("_Glow"));
  // The fallback colour has zero alpha too, so it is not opaque black.
  EXPECT_EQ(block.GetColor("_Glow"), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(block.GetColor("_Other"), (Color{0.0f, 0.0f, 0.0f, 0.0f}));

  block.Clear();
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_FALSE(block.HasColor("_Tint"));
}

// The renderer keeps a copy: one object's look changes without touching the block the code
// goes on editing, nor any other renderer.
TEST(RendererPropertyBlock, SetAndGetCopy) {
  World world;
  MeshRenderer& first = world.CreateObject("First").AddComponent<MeshRenderer>();
  MeshRenderer& second = world.CreateObject("Second").AddComponent<MeshRenderer>();
  EXPECT_FALSE(first.HasPropertyBlock());

  MaterialPropertyBlock block;
  first.GetPropertyBlock(block);
  block.SetColor("_Color", kRed);
  block.SetFloat("_Outline", 0.0009f);
  first.SetPropertyBlock(block);
  // Editing after the hand-over must not reach the renderer, which still has to answer red below.
  block.SetColor("_Color", kBlue);

  EXPECT_TRUE(first.HasPropertyBlock());
  EXPECT_EQ(first.PropertyBlock().GetColor("_Color"), kRed);
  EXPECT_FLOAT_EQ(first.PropertyBlock().GetFloat("_Outline"), 0.0009f);
  EXPECT_FALSE(second.HasPropertyBlock());
  EXPECT_EQ(first.Color(), Color{}) << "the base colour is not an override";

  MaterialPropertyBlock read;
  // This entry must vanish: getting replaces the whole block and does not merge into it.
  read.SetFloat("_Stale", 1.0f);
  first.GetPropertyBlock(read);
  EXPECT_EQ(read, first.PropertyBlock());
  EXPECT_FALSE(read.HasFloat("_Stale"));

  // An empty block counts as none, so setting one takes the override off again.
  first.SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(first.HasPropertyBlock());
}

}  // namespace
}  // namespace engine
