/*
 * Loads render and text components from JSON templates and checks what arrives in them, and what
 * is reported when a value is wrong. Each test writes its files into a TempContent, then either
 * instantiates the template and reads the components, or asks the library for it and reads the
 * list of problems. The type registry is covered as well: the abstract bases can be found by name
 * but not added, and SetText can be called by name on both text components.
 */
#include "engine/render/render_types.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_element.h"
#include "engine/ui/text_label.h"
#include "tests/support/temp_content.h"

namespace engine::render_test {
namespace {

TEST(RenderModels, DesignerFieldsLoadFromContent) {
  TempContent content;
  // The mesh field needs this file to exist, but an empty one is enough for the template to load.
  content.Write("meshes/racer.glb", "");
  content.Write("templates/label.json", R"({"root": {"name": "Label", "components": [
      {"type": "MeshRenderer", "enabled": false, "fields": {"mesh": "meshes/racer", "color": "#FF000080"}},
      {"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "flags/flag_atlas.png", "x": 1, "y": 32, "width": 40, "height": 30},
                                            "color": [0, 1, 0], "flipX": true}},
      {"type": "TextElement", "fields": {"text": "3", "fontSize": 48, "color": [0, 0, 1, 1], "alignment": "center"}},
      {"type": "TextLabel", "fields": {"text": "Go!", "color": [1, 1, 0]}}]}})");
  SceneObject& label = content.Instantiate("templates/label");
  ASSERT_TRUE(content.library->Problems().empty()) << content.library->Problems()[0].Line();

  const MeshRenderer& mesh = *label.GetComponent<MeshRenderer>();
  EXPECT_EQ(mesh.Mesh(), "meshes/racer");
  // The last hex pair is alpha: 80 is 128 of 255, about 0.502.
  EXPECT_EQ(mesh.Color(), (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
  EXPECT_FALSE(mesh.Enabled());

  const SpriteRenderer& sprite = *label.GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite.Sprite(), (Sprite{"flags/flag_atlas.png", 1, 32, 40, 30}));
  // The template gives three numbers here, and a missing fourth means an alpha of 1.
  EXPECT_EQ(sprite.Color(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(sprite.FlipX());
  // Left out of the template, so this is the default.
  EXPECT_FALSE(sprite.FlipY());

  const TextElement& text = *label.GetComponent<TextElement>();
  EXPECT_EQ(text.Text(), "3");
  EXPECT_FLOAT_EQ(text.FontSize(), 48.0f);
  EXPECT_EQ(text.Color(), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(text.Alignment(), TextAlignment::Center);

  const TextLabel& legacy = *label.GetComponent<TextLabel>();
  EXPECT_EQ(legacy.Text(), "Go!");
  EXPECT_EQ(legacy.Color(), (Color{1.0f, 1.0f, 0.0f, 1.0f}));
}

// The bases are for lookups and references, not for designers to create.
TEST(RenderModels, BasesAreAbstractAndMatchTheirKinds) {
  TempContent content;
  for (const char* base : {"Colored", "Renderer"}) {
    SCOPED_TRACE(base);
    const TypeInfo* info = content.Types().Find(base);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->abstract);
    // With no function to add it, the type cannot be created through its registry entry.
    EXPECT_FALSE(info->addComponent);
  }
  content.Write("templates/t.json", R"({"root": {"name": "T", "components": [
      {"type": "SpriteRenderer"}, {"type": "TextLabel"}]}})");
  SceneObject& object = content.Instantiate("templates/t");
  // The comparison converts the sprite pointer to the base type, so both lookups must land on that
  // very component, which the template lists ahead of the label.
  EXPECT_EQ(object.GetComponent<Renderer>(), object.GetComponent<SpriteRenderer>());
  EXPECT_EQ(object.GetComponent<Colored>(), object.GetComponent<SpriteRenderer>());
}

TEST(RenderModels, SetTextIsADesignerMethod) {
  TempContent content;
  content.Write("templates/t.json", R"({"root": {"name": "T", "components": [{"type": "TextElement"}, {"type": "TextLabel"}]}})");
  SceneObject& object = content.Instantiate("templates/t");
  // Goes over whatever the object holds, so a component without SetText would fail here.
  for (const auto& component : object.Components()) {
    const MethodInfo* setText = component->Type()->FindMethod("SetText");
    ASSERT_NE(setText, nullptr) << component->TypeName();
    // Checked before the call, because the argument passed below is a string.
    ASSERT_EQ(setText->argType, MethodArgType::String);
    setText->call(*component, MethodArg(std::string("Round 2")));
  }
  EXPECT_EQ(object.GetComponent<TextElement>()->Text(), "Round 2");
  EXPECT_EQ(object.GetComponent<TextLabel>()->Text(), "Round 2");
}

TEST(RenderModels, BadValuesAreReportedWithTheirPlace) {
  TempContent content;
  content.Write("templates/t.json", R"({"root": {"name": "T", "components": [
      {"type": "TextElement", "fields": {"alignment": "middle"}},
      {"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "a.png", "x": 1.5}}}]}})");
  // Both components are wrong, and both must be reported: loading may not stop at the first
  // problem. The paths count components from 0 and reach into nested values, so the fractional x
  // is placed under sprite.
  EXPECT_EQ(content.library->FindTemplate("templates/t"), nullptr);
  ASSERT_EQ(content.library->Problems().size(), 2u);
  EXPECT_EQ(content.library->Problems()[0].path, "/root/components/0/fields/alignment");
  EXPECT_EQ(content.library->Problems()[1].path, "/root/components/1/fields/sprite/x");
}

// A mesh names a model file of the pack without its extension; a check of the content finds the
// ones that are not there, with the field's place.
TEST(RenderModels, AMeshNamesAModelFileThatMustBeInThePack) {
  struct Case {
    const char* mesh;
    const char* problem;  // empty: loads
  };
  // An empty mesh is allowed and means no file is looked for. Apart from the two that load, each
  // case fails for its own reason: no such file, a directory where the file should be, a path that
  // climbs out of the content directory, and an extension that was written out.
  const Case cases[] = {
      {"models/racer", ""},
      {"", ""},
      {"models/none", "the file \"models/none.glb\" is not in the content pack"},
      {"models/folder", "\"models/folder.glb\": "},
      {"../racer", "leaves the content directory"},
      {"models/racer.glb", "\"models/racer.glb\" ends in \".glb\"; the path goes without it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh);
    // A new library for each case, so that the single problem expected below can only come from
    // this one.
    TempContent content;
    content.Write("models/racer.glb", "glTF");
    // Writing a file below it turns models/folder.glb into a directory, so the name exists but is
    // no model file.
    content.Write("models/folder.glb/inside", "");
    // The mesh is pasted between the quotes as it stands, so a case must not need JSON escaping.
    content.Write("templates/t.json", std::string(R"({"root": {"name": "T", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": ")") + c.mesh + R"("}}]}})");
    // Asks the library directly, since TempContent::Instantiate would fail the test for a template
    // that does not load.
    const Template* loaded = content.library->FindTemplate("templates/t");
    if (std::string(c.problem).empty()) {
      EXPECT_NE(loaded, nullptr) << content.library->Problems()[0].Line();
      continue;
    }
    EXPECT_EQ(loaded, nullptr);
    ASSERT_EQ(content.library->Problems().size(), 1u);
    const ContentError& problem = content.library->Problems()[0];
    EXPECT_EQ(problem.path, "/root/components/0/fields/mesh");
    EXPECT_NE(problem.Line().find(c.problem), std::string::npos) << problem.Line();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // file first, then place.
    EXPECT_EQ(problem.Line().rfind("templates/t.json: /root/components/0/fields/mesh: ", 0), 0u) << problem.Line();
  }
}

}  // namespace
}  // namespace engine::render_test
