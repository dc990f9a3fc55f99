// Images and fonts are content assets whose file is the thing itself, named with their
// extension like sound files.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/text_element.h"
#include "engine/ui/text_label.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

bool HasProblem(const std::vector<ContentError>& problems, const std::string& fragment) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const ContentError& e) { return e.Line().find(fragment) != std::string::npos; });
}

TEST(MediaContent, FontsAndImagesLoadByTheirPaths) {
  UIWorld ui;
  ui.AddDefaultFont();
  std::filesystem::copy_file(ShippedFont("DejaVuSans-Bold.ttf"), ui.Directory() / "fonts" / "DejaVuSans-Bold.ttf");
  SceneObject& label = ui.Build(R"({"root": {"name": "Label", "components": [
      {"type": "TextElement", "fields": {"text": "Win", "font": "@fonts/DejaVuSans-Bold.ttf"}}, {"type": "TextLabel"}]}})");
  const Font* bold = label.GetComponent<TextElement>()->GetFont();
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->Name(), "DejaVuSans-Bold");
  EXPECT_EQ(bold->Path(), "fonts/DejaVuSans-Bold.ttf");
  const Font* regular = label.GetComponent<TextLabel>()->GetFont();
  ASSERT_NE(regular, nullptr) << "a text without a font gets DejaVu Sans";
  EXPECT_EQ(regular->Name(), "DejaVuSans");
  EXPECT_EQ(ui.library->FindAsset<Font>("fonts/DejaVuSans.ttf"), regular) << "one shared asset";
}

TEST(MediaContent, BadFilesAndReferencesAreReportedWithTheirPlace) {
  UIWorld ui;
  ui.Write("fonts/broken.ttf", "not a font at all");
  std::filesystem::create_directories(ui.Directory() / "fonts" / "folder.ttf");
  ui.Write("images/broken.png", "\x89PNG\r\n\x1a\nnonsense");
  ui.Write("images/fake.json", R"({"type": "Texture"})");
  ui.Write("templates/bad.json", R"({"root": {"name": "T", "components": [
      {"type": "TextElement", "fields": {"font": "@fonts/broken.ttf"}}, {"type": "TextLabel", "fields": {"font": "@fonts/DejaVuSans"}},
      {"type": "TextLabel", "fields": {"font": "@fonts/folder.ttf"}}]}})");
  EXPECT_EQ(ui.library->FindTemplate("templates/bad"), nullptr);
  EXPECT_EQ(ui.library->FindAsset<Texture>("images/broken.png"), nullptr);
  const std::vector<ContentError> problems = ui.library->ValidatePack();
  EXPECT_TRUE(HasProblem(problems, "fonts/broken.ttf: /: not a TrueType font")) << problems.size();
  EXPECT_TRUE(HasProblem(problems, "fonts/folder.ttf: /: not a readable file"));
  EXPECT_TRUE(HasProblem(problems, "images/broken.png: /: cannot be decoded"));
  EXPECT_TRUE(HasProblem(problems, "images/fake.json: /type: Texture assets are PNG images"));
  EXPECT_TRUE(HasProblem(problems, "templates/bad.json: /root/components/0/fields/font: fonts/broken.ttf cannot be used"));
  EXPECT_TRUE(HasProblem(problems, "expected a TrueType file with its extension, such as \"@fonts/DejaVuSans.ttf\", got \"@fonts/DejaVuSans\""));
}

}  // namespace
}  // namespace engine::ui_test
