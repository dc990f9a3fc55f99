// Images and fonts are content assets whose file is the thing itself, named with their
// extension like sound files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/text_element.h"
#include "engine/ui/text_label.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

// Searches the formatted line of each problem, which reads as file, JSON path and message joined
// by ": ". A fragment can thus pin down the place as well as the wording.
bool HasProblem(const std::vector<ContentError>& problems, const std::string& fragment) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const ContentError& e) { return e.Line().find(fragment) != std::string::npos; });
}

TEST(MediaContent, FontsAndImagesLoadByTheirPaths) {
  UIWorld ui;
  ui.AddDefaultFont();
  // The file has to be in the content directory before Build, because the label's "@fonts/..."
  // reference is looked up there.
  std::filesystem::copy_file(ShippedFont("DejaVuSans-Bold.ttf"), ui.Directory() / "fonts" / "DejaVuSans-Bold.ttf");
  // Two texts on one object: the first names its font and the second leaves it out, which
  // exercises the default.
  SceneObject& label = ui.Build(R"({"root": {"name": "Label", "components": [
      {"type": "TextElement", "fields": {"text": "Win", "font": "@fonts/DejaVuSans-Bold.ttf"}}, {"type": "TextLabel"}]}})");
  const Font* bold = label.GetComponent<TextElement>()->GetFont();
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->Name(), "DejaVuSans-Bold");
  EXPECT_EQ(bold->Path(), "fonts/DejaVuSans-Bold.ttf");
  const Font* regular = label.GetComponent<TextLabel>()->GetFont();
  ASSERT_NE(regular, nullptr) << "a text without a font gets DejaVu Sans";
  EXPECT_EQ(regular->Name(), "DejaVuSans");
  // Compares addresses: the default font and a lookup by path must give the same object, not two
  // loads of one file.
  EXPECT_EQ(ui.library->FindAsset<Font>("fonts/DejaVuSans.ttf"), regular) << "one shared asset";
}

TEST(MediaContent, BadFilesAndReferencesAreReportedWithTheirPlace) {
  UIWorld ui;
  ui.Write("fonts/broken.ttf", "not a font at all");
  // A directory with a font's name exists as a path but cannot be read as a file.
  std::filesystem::create_directories(ui.Directory() / "fonts" / "folder.ttf");
  // The PNG signature is right and the rest is not, so a check of the signature alone would accept
  // it.
  ui.Write("images/broken.png", "\x89PNG\r\n\x1a\nnonsense");
  ui.Write("images/fake.json", R"({"type": "Texture"})");
  // Three references that fail in different ways: a file that is no font, a name without its
  // extension, and a directory.
  ui.Write("templates/bad.json", R"({"root": {"name": "T", "components": [
      {"type": "TextElement", "fields": {"font": "@fonts/broken.ttf"}}, {"type": "TextLabel", "fields": {"font": "@fonts/DejaVuSans"}},
      {"type": "TextLabel", "fields": {"font": "@fonts/folder.ttf"}}]}})");
  // The bad font reference makes the whole template unavailable; it is not built with that one
  // field left out.
  EXPECT_EQ(ui.library->FindTemplate("templates/bad"), nullptr);
  EXPECT_EQ(ui.library->FindAsset<Texture>("images/broken.png"), nullptr);
  // Runs after the failed lookups above, and must still list their problems.
  const std::vector<ContentError> problems = ui.library->ValidatePack();
  // A fault of the file as a whole is placed at "/", whereas one inside a JSON file carries the
  // path to the value, as in /root/components/0/fields/font below.
  EXPECT_TRUE(HasProblem(problems, "fonts/broken.ttf: /: not a TrueType font")) << problems.size();
  EXPECT_TRUE(HasProblem(problems, "fonts/folder.ttf: /: not a readable file"));
  EXPECT_TRUE(HasProblem(problems, "images/broken.png: /: cannot be decoded"));
  EXPECT_TRUE(HasProblem(problems, "images/fake.json: /type: Texture assets are PNG images"));
  EXPECT_TRUE(HasProblem(problems, "templates/bad.json: /root/components/0/fields/font: fonts/broken.ttf cannot be used"));
  EXPECT_TRUE(HasProblem(problems, "expected a TrueType file with its extension, such as \"@fonts/DejaVuSans.ttf\", got \"@fonts/DejaVuSans\""));
}

// An image is known from its header; its pixels are decoded when first asked for. Pixels that
// prove corrupt then are transparent, and the error names the file.
TEST(MediaContent, AnImageIsDecodedWhenItsPixelsAreFirstAskedFor) {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  ASSERT_NE(fixtures, nullptr);
  std::ifstream in(std::filesystem::path(fixtures) / "ui" / "swatch.png", std::ios::binary);
  const std::string swatch((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The signature takes 8 bytes and the IHDR chunk 25, so the next chunk's length is at 33, its
  // type at 37 and its data at 41. The check guards the offset used below against a fixture with
  // other chunks in between.
  ASSERT_EQ(swatch.substr(37, 4), "IDAT");
  std::string corrupt = swatch;
  corrupt[41] = '\0';  // the compressed pixels' first byte: no zlib stream starts so
  struct Case {
    const char* file;
    std::string bytes;
    bool decodes;
  };
  const Case cases[] = {{"images/swatch.png", swatch, true}, {"images/corrupt.png", corrupt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new world for each case, so the error counts start from zero.
    UIWorld ui;
    ui.Write(c.file, c.bytes);
    const Texture* texture = ui.library->FindAsset<Texture>(c.file);
    // The lookup succeeds for the corrupt image too, since the damage lies behind the header.
    ASSERT_NE(texture, nullptr) << "the header is whole";
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    const std::vector<unsigned char>& pixels = texture->Pixels();
    // Width 4 times height 2 times four channels: 32 bytes, also when decoding fails.
    ASSERT_EQ(pixels.size(), 4u * 2 * 4);
    // A second call returns the same buffer. With the error count below, it also shows that a
    // failed decode is not tried again.
    EXPECT_EQ(&texture->Pixels(), &pixels);
    if (c.decodes) {
      // Pixel 1 starts at byte 4, and green is its second channel.
      EXPECT_EQ(pixels[5], 255) << "pixel (1, 0) is green";
      EXPECT_EQ(ui.log->Count(LogLevel::Error), 0);
    } else {
      EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](unsigned char v) { return v == 0; }));
      ASSERT_EQ(ui.log->Count(LogLevel::Error), 1);
      // rfind from position 0 can match at the start alone, so this tests for a prefix.
      EXPECT_EQ(ui.log->entries.back().text.rfind("images/corrupt.png: cannot be decoded: ", 0), 0u)
          << ui.log->entries.back().text;
    }
  }
}

}  // namespace
}  // namespace engine::ui_test
