// The render list follows the components' enabled state through every path that changes it,
// so the front end draws exactly the enabled renderers of active objects without walking the
// scene.
#include "engine/render/render_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_element.h"
#include "tests/support/temp_content.h"

namespace engine::render_test {
namespace {

// The name must exist directly under `root`, since the result of Find is dereferenced at once.
SceneObject& Child(SceneObject& root, const char* name) { return root.GetTransform().Find(name)->Object(); }

bool Listed(World& world, const Renderer& renderer) {
  const auto& list = RenderList::Of(world).Renderers();
  // Exactly one entry is required, so a renderer that was added twice does not count as listed.
  return std::count(list.begin(), list.end(), &renderer) == 1;
}

// Walks one scene through the ways a renderer can enter or leave the list: loading, its own
// enabled flag, its object's active state, an ancestor's active state and destruction. Each step
// starts from the state the last one left, so the order matters.
TEST(RenderList, HoldsTheEnabledRenderersAndCamerasOfActiveObjects) {
  TempContent content;
  content.Write("models/tree.glb", "");
  content.Write("templates/scene.json", R"({"root": {"name": "Root", "children": [
      {"name": "Eye", "components": [{"type": "Camera", "fields": {"fieldOfView": 40}}]},
      {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/tree"}}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "enabled": false}]}]}})");
  SceneObject& root = content.Instantiate("templates/scene");
  // The streamed message is evaluated only when the assertion fails, so index 0 is never read from
  // an empty list.
  ASSERT_TRUE(content.library->Problems().empty()) << content.library->Problems()[0].Line();
  World& world = content.world;
  auto& a = *Child(root, "A").GetComponent<MeshRenderer>();
  auto& b = *Child(root, "B").GetComponent<MeshRenderer>();
  ASSERT_EQ(RenderList::Of(world).Cameras().size(), 1u);
  EXPECT_FLOAT_EQ(RenderList::Of(world).Cameras()[0]->FieldOfView(), 40.0f);
  EXPECT_TRUE(Listed(world, a));
  EXPECT_FALSE(Listed(world, b));

  b.SetEnabled(true);
  EXPECT_TRUE(Listed(world, b));
  // Only the object is switched off here. The component's own flag is left alone, which is why
  // reactivating the object is enough to bring the renderer back.
  Child(root, "A").SetActive(false);
  EXPECT_FALSE(Listed(world, a));
  EXPECT_TRUE(Listed(world, b));
  Child(root, "A").SetActive(true);
  EXPECT_TRUE(Listed(world, a));

  root.SetActive(false);
  EXPECT_TRUE(RenderList::Of(world).Renderers().empty());
  EXPECT_TRUE(RenderList::Of(world).Cameras().empty());
  root.SetActive(true);
  // Two, not one: B was loaded disabled but has been enabled since, and that survives the root
  // going off and on.
  EXPECT_EQ(RenderList::Of(world).Renderers().size(), 2u);

  world.Destroy(Child(root, "B"));
  // The list is read only after a tick has followed Destroy. From here B's absence shows in the
  // count, without using `b`, whose component has been destroyed.
  world.Tick(1.0f / 60.0f);
  EXPECT_TRUE(Listed(world, a));
  EXPECT_EQ(RenderList::Of(world).Renderers().size(), 1u);
}

// A text outside any canvas is drawn in the scene, so the list holds it; one on a canvas is
// the canvas's to draw, wherever it sits below it.
TEST(RenderList, HoldsTheEnabledTextsThatNoCanvasDraws) {
  TempContent content;
  content.Write("templates/scene.json", R"({"root": {"name": "Root", "children": [
      {"name": "Label", "children": [{"name": "Place", "components": [{"type": "TextElement", "fields": {"text": "1"}}]}]},
      {"name": "Off", "components": [{"type": "TextElement", "enabled": false}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "TextElement"}]}]}]}]}})");
  SceneObject& root = content.Instantiate("templates/scene");
  ASSERT_TRUE(content.library->Problems().empty()) << content.library->Problems()[0].Line();
  World& world = content.world;
  auto* place = root.GetTransform().Find("Label/Place")->Object().GetComponent<TextElement>();
  auto* off = Child(root, "Off").GetComponent<TextElement>();
  // Held by reference for the whole test, so the later checks see changes made to this same list
  // without asking for it again.
  const auto& texts = RenderList::Of(world).Texts();
  // Of three texts only Place qualifies: Off is disabled, and Caption has a canvas two levels up,
  // with Panel between them.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], place);

  off->SetEnabled(true);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), off), 1);
  // Label is the parent of Place, so the text has to leave the list although neither it nor its
  // own object was changed.
  Child(root, "Label").SetActive(false);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), place), 0);
  Child(root, "Label").SetActive(true);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), place), 1);
  world.Destroy(Child(root, "Off"));
  world.Tick(1.0f / 60.0f);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], place);
}

}  // namespace
}  // namespace engine::render_test
