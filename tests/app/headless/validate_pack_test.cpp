// Validation of the shipped pack with one fault planted: every check play relies on at start-up
// is one validation makes, so a pack that validates also starts.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/all_types.h"
#include "app/headless/validate_command.h"
#include "engine/content/type_registry.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

fs::path ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  // Without the variable this falls back to a path relative to the working directory,
  // tests/fixtures/../../content, which is the content folder there if tests/fixtures exists.
  return fs::path(fixtures ? fixtures : "tests/fixtures") / ".." / ".." / "content";
}

// Replaces the whole file. The stream is a temporary, closed at the end of the statement, so the
// text is written out before validation reads it. Binary mode keeps the bytes of sounds and images
// as they are.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A copy of the shipped pack in a fresh temporary folder, removed with it.
class PackCopy {
 public:
  PackCopy() {
    std::string templ = (fs::temp_directory_path() / "hop-pack-XXXXXX").string();
    // mkdtemp makes the folder and writes its final name over the six X's, so it needs a writable
    // buffer, and root_ can be set only afterwards.
    if (!::mkdtemp(templ.data())) throw std::runtime_error("no temporary folder for a pack copy");
    root_ = templ;
    fs::copy(ShippedContent(), Dir(), fs::copy_options::recursive);
  }
  ~PackCopy() { fs::remove_all(root_); }
  // Two objects with the same root_ would both remove it, and the first one gone would take the
  // folder from the other.
  PackCopy(const PackCopy&) = delete;
  PackCopy& operator=(const PackCopy&) = delete;

  fs::path Dir() const { return root_ / "content"; }

  // Runs `validate` over the copy with every type and the flag atlas check; returns its status
  // and puts what it printed in `out`.
  int Validate(std::string& out) const {
    engine::TypeRegistry types;
    RegisterAllTypes(types);
    // The strings are named variables because argv points into them and they must outlive the
    // call.
    std::string command = "validate", dir = Dir().string();
    char* argv[] = {command.data(), dir.data()};
    testing::internal::CaptureStdout();
    // The cases with a faulty flag atlas rest on CheckFlagAtlas being passed in here.
    const int status = RunValidate(types, 2, argv, CheckFlagAtlas);
    out = testing::internal::GetCapturedStdout();
    return status;
  }

 private:
  fs::path root_;
};

struct PlantedFault {
  const char* what;
  // Receives the content folder of a private copy and may overwrite or remove what it likes there;
  // the shipped pack is not touched.
  std::function<void(const fs::path& pack)> plant;
  std::string line;  // what the problem line validation prints says (its place in a scene: its end)
};

void PrintTo(const PlantedFault& c, std::ostream* os) { *os << c.what; }

// Where the expected text stops at a colon, the rest of the message is left open. The cases on the
// number of racers change variables/max_players.json, but their problem is reported at the
// _maxPlayers field that uses the variable, so no file is named in the text.
const PlantedFault kPlantedFaults[] = {
    {"a chunk with no successors",
     [](const fs::path& p) {
       Write(p / "chunks/beyond.json", R"({"type": "ChunkData", "fields": {"id": 101, "_lines": 3,
           "_chunkPrefab": "templates/chunks/beyond", "_nextChunks": []}})");
     },
     "chunks/beyond.json: /fields/_nextChunks: a chunk needs at least one next chunk"},
    {"an empty chunk graph",
     [](const fs::path& p) { Write(p / "chunks/collection.json", R"({"type": "ChunkCollection", "fields": {}})"); },
     "chunks/collection.json: /fields/_starterChunk: a track needs its starter chunk"},
    {"a track two billion lines long",
     [](const fs::path& p) {
       Write(p / "chunks/collection.json", R"({"type": "ChunkCollection", "fields": {"_starterChunk": "@chunks/starter",
           "_endChunk": "@chunks/finish", "_minLines": 20, "_maxLines": 2000000000, "_maxPlayerLevel": 20}})");
     },
     "chunks/collection.json: /fields/_maxLines: "},
    {"a session of one racer",
     [](const fs::path& p) { Write(p / "variables/max_players.json", R"({"type": "IntVariable", "fields": {"_value": 1}})"); },
     "/fields/_maxPlayers: 1 is not between 2 and 100"},
    {"a session of two billion racers",
     [](const fs::path& p) {
       // The value still fits a 32-bit int, whose limit is 2147483647, so it is the range from 2
       // to 100 that refuses it. The message prints it as 2e+09.
       Write(p / "variables/max_players.json", R"({"type": "IntVariable", "fields": {"_value": 2000000000}})");
     },
     "/fields/_maxPlayers: 2e+09 is not between 2 and 100"},
    {"a manifest with no scene", [](const fs::path& p) { Write(p / "manifest.json", R"({"scenes": []})"); },
     "manifest.json: /scenes: the manifest lists no scenes"},
    {"an empty names list",
     [](const fs::path& p) { Write(p / "data/names.json", R"({"type": "NamesList", "fields": {"_regularNames": []}})"); },
     "data/names.json: /fields/_regularNames: the opponents draw their names from this list, and it is empty"},
    {"a garbage flag atlas", [](const fs::path& p) { Write(p / "flags/flag_atlas.json", "garbage"); },
     "flags/flag_atlas.json: /: not valid JSON"},
    {"a missing flag atlas image", [](const fs::path& p) { fs::remove(p / "flags/flag_atlas.png"); },
     "flags/flag_atlas.json: /: "},
    {"a FIFO in place of the flag atlas",
     [](const fs::path& p) {
       // The atlas has to go first, because mkfifo fails on a path that exists. Opening a FIFO for
       // reading normally blocks until someone writes to it, so validation must look at the kind
       // of file before a plain open, or this test would hang.
       fs::remove(p / "flags/flag_atlas.json");
       ::mkfifo((p / "flags/flag_atlas.json").c_str(), 0644);
     },
     "flags/flag_atlas.json: /: cannot be read: not a regular file"},
};

class EveryStartUpFailureOfPlay : public testing::TestWithParam<PlantedFault> {};

TEST_P(EveryStartUpFailureOfPlay, IsAValidationProblem) {
  const PlantedFault& c = GetParam();
  // Each case gets a fresh copy, so planted faults do not add up.
  const PackCopy copy;
  c.plant(copy.Dir());
  std::string out;
  EXPECT_EQ(copy.Validate(out), 1);
  // Other problem lines may stand beside this one, since a single fault can upset more than one
  // asset.
  EXPECT_NE(out.find(c.line), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Faults, EveryStartUpFailureOfPlay, testing::ValuesIn(kPlantedFaults), hop_test::NameFromWhat());

// Start-up reads sounds and images from their headers alone; validation decodes them whole.
struct MediaFault {
  const char* what;
  const char* file;
  // Works on the file's bytes in memory; the test writes the result back to the copy.
  std::function<void(std::string& bytes)> edit;
  const char* reason;
};

void PrintTo(const MediaFault& c, std::ostream* os) { *os << c.what; }

size_t Find(const std::string& bytes, std::string_view text) {
  const size_t at = bytes.find(text);
  if (at == std::string::npos) ADD_FAILURE() << "not found: " << text;
  return at;
}

// The last page's granule position is the stream's length.
void SetLength(std::string& ogg, uint64_t frames) {
  // The granule position starts 6 bytes into an Ogg page, after the 4-byte "OggS", a version byte
  // and a flags byte, and takes 8 bytes, lowest first. For 10,000,000, which is 0x989680, the loop
  // writes 80, 96, 98 and then five zero bytes.
  const size_t last = ogg.rfind("OggS");
  for (size_t i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<char>(frames >> (8 * i));
}

// Offsets count from the start of the text found. The setup header's mark is 7 bytes long and the
// codebook count is byte 7, so byte 8 is the B of "BCV". "IDAT" is 4 bytes long, so byte 4 begins
// the zlib header, where a 0 names no valid compression method.
const MediaFault kMediaFaults[] = {
    // The setup header ("\x05vorbis") starts with the codebook count and the sync pattern "BCV".
    {"a sound with a broken codebook", "sounds/click.ogg",
     [](std::string& b) { b[Find(b, "\x05vorbis") + 8] = 'X'; }, "the Vorbis headers are corrupt or cut short"},
    {"a sound whose audio is shorter than it declares", "sounds/jump.ogg",
     [](std::string& b) { SetLength(b, 10'000'000); }, "samples decoded where the stream declares 10000000"},
    // The image data's zlib header follows the chunk type "IDAT".
    {"an image whose pixels are corrupt", "ui/screens_atlas.png",
     [](std::string& b) { b[Find(b, "IDAT") + 4] = 0; }, "cannot be decoded: "},
    // Found from the header: named once, by the library's own check.
    {"a sound that is no sound", "sounds/whistle.ogg", [](std::string& b) { b = "garbage"; },
     "not a WAV (RIFF) or Ogg Vorbis file"},
};

class EveryUndecodableMediaFile : public testing::TestWithParam<MediaFault> {};

TEST_P(EveryUndecodableMediaFile, IsOneValidationProblemNamingIt) {
  const MediaFault& c = GetParam();
  const PackCopy copy;
  const fs::path pack = copy.Dir();
  std::string bytes;
  {
    // The inner scope closes the file before the same path is opened for writing.
    std::ifstream in(pack / c.file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A missing file reads as empty, and the edits index into the bytes, so the test stops here in
  // that case.
  ASSERT_FALSE(bytes.empty()) << c.file;
  c.edit(bytes);
  Write(pack / c.file, bytes);
  std::string out;
  EXPECT_EQ(copy.Validate(out), 1);
  // Exactly one line may name the file at its root, so a fault found from the header must not be
  // reported again when the file is decoded whole.
  std::vector<std::string> naming;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(std::string(c.file) + ": /: ")) naming.push_back(line);
  ASSERT_EQ(naming.size(), 1u) << out;
  EXPECT_NE(naming[0].find(c.reason), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Faults, EveryUndecodableMediaFile, testing::ValuesIn(kMediaFaults), hop_test::NameFromWhat());

// The counterpart of the tests above: with nothing planted the status is 0 and nothing is printed,
// so their status of 1 comes from the planted fault. The pack is validated in place, without a
// copy.
TEST(ValidatePackTest, TheShippedPackValidates) {
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  std::string command = "validate", dir = ShippedContent().string();
  char* argv[] = {command.data(), dir.data()};
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunValidate(types, 2, argv, CheckFlagAtlas), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
