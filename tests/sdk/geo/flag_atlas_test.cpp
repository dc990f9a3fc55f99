/*
 * Checks the flag atlas from two sides: the shipped index and image must fit together and cover
 * the country list, and a damaged index must be refused with a message that helps to find the
 * fault. The fault tests build a small valid atlas in a temporary directory, change one thing in
 * the JSON, write it out and load it. Loading reads the index first and then the image it names,
 * so both files have to be in place.
 */
#include "sdk/geo/flag_atlas.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/geo/country_codes.h"
#include "tests/support/disk_files.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;

// The content directory lies two levels above the fixtures, so tests/fixtures leads to content
// beside tests. Without HOP_FIXTURES the path is relative and depends on the working directory.
fs::path ContentDirectory() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  return fs::path(fixtures ? fixtures : "tests/fixtures") / ".." / ".." / "content";
}

// Width and height read straight from the PNG's header, not from the index.
std::pair<int, int> PngSize(const fs::path& image) {
  std::ifstream in(image, std::ios::binary);
  // A PNG starts with an 8-byte signature, a 4-byte length and the 4 letters IHDR, so the width
  // sits at byte 16 and the height at byte 20. The array starts zeroed: an unreadable file gives
  // 0x0 and fails the comparison with the atlas.
  std::array<unsigned char, 24> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  // PNG numbers are big-endian: the bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
  auto at = [&](int i) { return (header[i] << 24) | (header[i + 1] << 16) | (header[i + 2] << 8) | header[i + 3]; };
  return {at(16), at(20)};
}

TEST(FlagAtlas, TheShippedAtlasHasAFlagInsideTheImageForEveryCountry) {
  const fs::path index = ContentDirectory() / kFlagAtlasIndexPath;
  const FlagAtlas atlas = FlagAtlas::Load(hop_test::DiskFiles(), index);
  ASSERT_TRUE(fs::exists(atlas.ImagePath()));
  EXPECT_TRUE(fs::exists(index.parent_path() / "LICENSE-flag-icons"));
  const auto [width, height] = PngSize(atlas.ImagePath());
  EXPECT_EQ(atlas.Width(), width);
  EXPECT_EQ(atlas.Height(), height);
  // Equal counts, together with the lookup of each code below, mean that the atlas holds no flag
  // beyond the country list.
  EXPECT_EQ(atlas.Flags().size(), CountryCodes().size());
  for (std::string_view code : CountryCodes()) {
    SCOPED_TRACE(code);
    const FlagSprite* flag = atlas.Find(code);
    ASSERT_NE(flag, nullptr);
    EXPECT_GT(flag->width, 0);
    EXPECT_GT(flag->height, 0);
    EXPECT_LE(flag->x + flag->width, width);
    EXPECT_LE(flag->y + flag->height, height);
    for (std::string_view other : CountryCodes()) {
      // Skipping codes up to the current one compares each pair once and keeps a flag from being
      // tested against itself.
      if (other <= code) continue;
      const FlagSprite* b = atlas.Find(other);
      // Two rectangles are apart when one ends at or before the other's start on either axis.
      // Touching is allowed: a flag from x 0 with width 40 and another at x 40 pass.
      const bool apart = flag->x + flag->width <= b->x || b->x + b->width <= flag->x ||
                         flag->y + flag->height <= b->y || b->y + b->height <= flag->y;
      EXPECT_TRUE(apart) << "overlaps " << other;
    }
  }
}

TEST(FlagAtlas, FindsCodesInEitherCaseAndNothingElse) {
  const FlagAtlas atlas = FlagAtlas::Load(hop_test::DiskFiles(), ContentDirectory() / kFlagAtlasIndexPath);
  // This compares pointers, so both spellings must lead to the same stored entry and not just to
  // equal rectangles.
  EXPECT_EQ(atlas.Find("ru"), atlas.Find("RU"));
  EXPECT_NE(atlas.Find("us"), nullptr);
  for (const char* text : {"UK", "XK", "", "RUS", "ÄÖ"}) EXPECT_EQ(atlas.Find(text), nullptr) << text;
}

// Holds a valid index and the image it describes as the starting point for each fault. The flags
// share one 40x30 rectangle at the origin: the loader accepts overlaps, and the test of the
// shipped atlas is what rules them out.
class FlagAtlasFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One directory per test: ctest runs the tests side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) / (std::string("hop_sdk_flag_atlas_") + info->name() + "_" + std::to_string(::getpid()));
    // A run that was killed may have left a directory of the same name behind, and its files must
    // not leak into this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    WritePng("atlas.png", 100, 60);
    index = {{"image", "atlas.png"}, {"width", 100}, {"height", 60}, {"flags", nlohmann::json::object()}};
    for (std::string_view code : CountryCodes())
      index["flags"][std::string(code)] = {{"x", 0}, {"y", 0}, {"width", 40}, {"height", 30}};
  }
  void TearDown() override { fs::remove_all(dir); }

  // Only the signature and the header chunk: all the loader reads.
  void WritePng(const std::string& name, int width, int height) const {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the text starts with zero bytes, at which a plain C
    // string would end. The first four bytes give the data length, 13.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // Writes each number with its highest byte first, so 100 becomes 0, 0, 0, 100.
    for (int value : {width, height})
      for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((value >> shift) & 0xff);
    // With four bytes each for width and height, these five complete the 13 announced above.
    bytes += std::string("\x08\x02\0\0\0", 5);
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  fs::path WriteIndex(const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to the loader.
    std::ofstream(dir / "index.json") << text;
    return dir / "index.json";
  }

  fs::path dir;
  nlohmann::json index;
};

TEST_F(FlagAtlasFaultTest, AWellFormedIndexLoads) {
  const FlagAtlas atlas = FlagAtlas::Load(hop_test::DiskFiles(), WriteIndex(index.dump()));
  EXPECT_EQ(atlas.Width(), 100);
  EXPECT_EQ(atlas.ImagePath(), dir / "atlas.png");
}

TEST_F(FlagAtlasFaultTest, EveryFaultIsNamedWithItsFileAndEntry) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* message;
  };
  // The edge rows go one pixel too far: 61 + 40 is 101 in an image 100 wide, and 31 + 30 is 61 in
  // one 60 high. In the wrong-size row the flags still fit, so the mismatch with the image is the
  // sole fault. The row naming index.json points at a file that exists but holds no PNG.
  const Case cases[] = {
      {"rect past the right edge", [](auto& j) { j["flags"]["DE"]["x"] = 61; }, "flags/DE: rectangle reaches outside the image"},
      {"rect past the bottom", [](auto& j) { j["flags"]["ZW"]["y"] = 31; }, "flags/ZW: rectangle reaches outside the image"},
      {"empty rect", [](auto& j) { j["flags"]["FR"]["width"] = 0; }, "flags/FR: empty rectangle"},
      {"negative", [](auto& j) { j["flags"]["FR"]["x"] = -1; }, "flags/FR/x: out of range"},
      {"not an integer", [](auto& j) { j["flags"]["FR"]["y"] = "1"; }, "flags/FR/y: not an integer"},
      {"missing field", [](auto& j) { j["flags"]["FR"].erase("height"); }, "flags/FR: missing \"height\""},
      {"missing code", [](auto& j) { j["flags"].erase("ZW"); }, "flags: no flag for ZW"},
      {"unknown code", [](auto& j) { j["flags"]["UK"] = j["flags"]["GB"]; }, "flags/UK: not one of the package's country codes"},
      {"lower-case code", [](auto& j) { j["flags"]["gb"] = j["flags"]["GB"]; }, "flags/gb: not one of"},
      {"size differs from the image", [](auto& j) { j["width"] = 120; }, "the index says 120x60 but the image is 100x60"},
      {"image elsewhere", [](auto& j) { j["image"] = "../atlas.png"; }, "image: must name a file beside the index"},
      {"image missing", [](auto& j) { j["image"] = "none.png"; }, "none.png: cannot be read"},
      {"image not a PNG", [](auto& j) { j["image"] = "index.json"; }, "index.json: not a PNG image"},
      {"no flags", [](auto& j) { j.erase("flags"); }, "flags: missing or not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row changes its own copy, so faults do not pile up and the message can be tied to one
    // cause.
    nlohmann::json changed = index;
    c.change(changed);
    const fs::path path = WriteIndex(changed.dump());
    try {
      FlagAtlas::Load(hop_test::DiskFiles(), path);
      ADD_FAILURE() << "loaded";
    } catch (const FlagAtlasError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
      // The message must hold the directory as well as the fault, so that a reader can tell which
      // atlas on disk is meant.
      EXPECT_NE(text.find(dir.string()), std::string::npos) << text;
    }
  }
}

// Broken JSON, valid JSON of the wrong kind and an absent file must surface as the same error
// type. An exception of the JSON library's own passing through would fail here.
TEST_F(FlagAtlasFaultTest, AnIndexThatIsNotJsonOrMissingIsAnError) {
  EXPECT_THROW(FlagAtlas::Load(hop_test::DiskFiles(), WriteIndex("{\"image\": ")), FlagAtlasError);
  EXPECT_THROW(FlagAtlas::Load(hop_test::DiskFiles(), WriteIndex("[]")), FlagAtlasError);
  EXPECT_THROW(FlagAtlas::Load(hop_test::DiskFiles(), dir / "absent.json"), FlagAtlasError);
}

}  // namespace
}  // namespace sdk
