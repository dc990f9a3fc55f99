// `hoprace play` from start to exit in a real (virtual) window: a number of frames with the last
// one kept as a PNG, and scenario scripts followed frame by frame, the game ended and started
// again in the same window, with the runner's exit status. Where no window can be opened, the
// run the options ask for, headless in the terminal: the same session as `play` with that seed,
// the script with its seed, and a refusal of a picture that cannot be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_game.h"
#include "app/headless/play_command.h"
#include "app/startup/all_types.h"
#include "engine/content/type_registry.h"
#include "tests/app/desktop/shipped_session.h"
#include "tests/support/content_test_types.h"

namespace {

// Runs the whole command in-process and keeps what it printed. Types are registered once per test,
// before a run needs them, and the home folder is shared by the run and the test, so scripts and
// pictures pass between them there.
struct DesktopRun : testing::Test {
  DesktopRun() { RegisterAllTypes(types); }

  // The options come by value: the content folder and seed filled in here do not reach the test's
  // own copy, which still holds the picture's path to check afterwards.
  int Run(DesktopOptions options) {
    options.contentDir = desktop_test::ShippedContent();
    // When the fixture's seed is empty too, the options stay without one, and a script's own seed
    // can then take effect.
    if (!options.seed) options.seed = seed;
    // Captures cannot nest, so a test that captures by itself must do so outside this call. The
    // output member holds the latest run only.
    testing::internal::CaptureStdout();
    const int status = RunDesktop(types, desktop_test::HomeAt(home.Dir()), options);
    output = testing::internal::GetCapturedStdout();
    return status;
  }

  engine::TypeRegistry types;
  content_test::TempPack home;
  std::string output;
  // Unless the options give one.
  std::optional<uint64_t> seed = 5;
};

// PNG stores its numbers with the most significant byte first. The cast matters where char is
// signed: a byte of 0x80 or more would otherwise spread ones over the higher bits. For 540 the
// bytes are 0, 0, 2, 28, giving 2 * 256 + 28. The caller must make sure that four bytes exist from
// the given offset.
uint32_t BigEndian(const std::vector<char>& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return value;
}

TEST_F(DesktopRun, PlaysItsFramesAndKeepsTheLastAsAPicture) {
  DesktopOptions options;
  options.frames = 30;
  options.screenshot = home.Dir() / "last.png";
  ASSERT_EQ(Run(options), 0) << output;
  std::ifstream in(*options.screenshot, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::vector<char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The signature takes 8 bytes, the header chunk's length and type 8 more, then width and height
  // 4 each: the reads below end at byte 24, so a shorter file must stop the test here.
  ASSERT_GT(png.size(), 24u);
  // The signature's first byte is not text; the letters start at the second.
  EXPECT_EQ(std::string(png.data() + 1, 3), "PNG");
  EXPECT_EQ(BigEndian(png, 16), 540u) << "width";
  EXPECT_EQ(BigEndian(png, 20), 960u) << "height";
}

TEST_F(DesktopRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
  DesktopOptions options;
  options.frames = 2;
  // The test does not create the folder, so the write has to fail, and the message must name the
  // path.
  options.screenshot = home.Dir() / "no such folder" / "last.png";
  EXPECT_EQ(Run(options), 1);
  EXPECT_NE(output.find("no such folder/last.png: cannot be written"), std::string::npos) << output;
}

struct ScriptCase {
  const char* name;
  const char* script;
  int status;
  const char* lastLine;  // what the runner's last line says
};

// DesktopRun already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DesktopScript : public DesktopRun, public testing::WithParamInterface<ScriptCase> {};

TEST_P(DesktopScript, IsFollowedInTheWindow) {
  home.Write("script.json", GetParam().script);
  DesktopOptions options;
  options.script = home.Dir() / "script.json";
  EXPECT_EQ(Run(options), GetParam().status) << output;
  EXPECT_NE(output.find(GetParam().lastLine), std::string::npos) << output;
}

// The exit status tells the outcomes apart: 0 for a script followed to its end, 1 for a step that
// did not hold, 2 for a script that could not be read. The first case has seven steps, and the
// count in the passed line shows that those after the restart were followed too.
INSTANTIATE_TEST_SUITE_P(
    DesktopRun, DesktopScript,
    testing::Values(
        ScriptCase{"StartsARaceQuitsAndStartsAgain",
                   R"({"steps": [{"do": "waitScreen", "screen": "Main", "timeout": 20},
                      {"do": "click", "button": "UI/Main/StartButton"},
                      {"do": "waitScreen", "screen": "Round", "timeout": 10},
                      {"do": "waitEvent", "event": "StartLevel", "timeout": 20},
                      {"do": "quit"},
                      {"do": "start"},
                      {"do": "waitScreen", "screen": "Main", "timeout": 20}]})",
                   0, R"("kind":"passed","steps":7)"},
        ScriptCase{"FailsAtAnExpectationThatDoesNotHold",
                   R"({"steps": [{"do": "waitScreen", "screen": "Main", "timeout": 20},
                      {"do": "expectScreen", "screen": "Result"}]})",
                   1, R"("kind":"failed")"},
        ScriptCase{"RefusesAScriptItCannotRead", R"({"steps": [{"do": "hop"}]})", 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes a variable out of the process's environment while it lives, so GLFW finds no display.
class WithoutVariable {
 public:
  // The value is copied before the variable is removed, since the pointer from getenv may not
  // survive the change. The name is kept as a pointer and must outlive this object; the callers
  // pass literals.
  explicit WithoutVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
    unsetenv(name);
  }
  // A variable that was not set to begin with stays unset.
  ~WithoutVariable() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }
  // A copy would restore the variable when it died, while the original still needs it gone.
  WithoutVariable(const WithoutVariable&) = delete;
  WithoutVariable& operator=(const WithoutVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// The racers who join, in order, with their names and countries: what a seed decides first.
std::string JoinLines(const std::string& output) {
  std::istringstream lines(output);
  std::string joins;
  // getline drops the line's end, so it is put back; a last line without one then compares the
  // same.
  for (std::string line; std::getline(lines, line);)
    if (line.find(" joins: ") != std::string::npos) joins += line + "\n";
  return joins;
}

struct HeadlessFallback : DesktopRun {
  // The base has already set its default of 5; clearing it lets a run without a seed reach the
  // command that way.
  HeadlessFallback() { seed.reset(); }

  // Hides the base's Run rather than overriding it, so it takes effect only when called through
  // this type or one derived from it. Both variables must go, as either can lead to a display, and
  // they come back once the run has returned.
  int Run(DesktopOptions options) {
    WithoutVariable display("DISPLAY");
    WithoutVariable wayland("WAYLAND_DISPLAY");
    return DesktopRun::Run(options);
  }
};

TEST_F(HeadlessFallback, PlaysTheSessionOfTheGivenSeedForTheGivenFrames) {
  DesktopOptions options;
  options.seed = 7;
  // At 60 frames a second, 300 frames are the 5 s expected below and given to RunPlay.
  options.frames = 300;
  ASSERT_EQ(Run(options), 0) << output;
  EXPECT_NE(output.find("playing a headless session (seed 7) in the terminal instead"), std::string::npos) << output;
  EXPECT_NE(output.find("time is up after 5 s of game time"), std::string::npos) << output;
  const std::string joins = JoinLines(output);
  ASSERT_NE(joins, "") << output;

  // Seed 7 must repeat the racers and seed 8 must change them; without the second, a game that
  // ignored its seed would pass.
  for (const uint64_t other : {7u, 8u}) {
    // A fresh home for each run, so nothing an earlier one left there can affect it.
    content_test::TempPack otherHome;
    testing::internal::CaptureStdout();
    const int status = RunPlay(types, desktop_test::HomeAt(otherHome.Dir()),
                               PlayOptions{.contentDir = desktop_test::ShippedContent().string(), .seconds = 5.0, .seed = other});
    const std::string played = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << played;
    if (other == 7) EXPECT_EQ(JoinLines(played), joins) << "the same seed, the same racers";
    else EXPECT_NE(JoinLines(played), joins) << "another seed, other racers";
  }
}

struct FallbackCase {
  const char* name;
  std::optional<uint64_t> seed;  // on the command line
  const char* script;            // nullptr: none
  bool screenshot;
  int status;
  const char* told;  // a line the run prints
};

class HeadlessFallbackCase : public HeadlessFallback, public testing::WithParamInterface<FallbackCase> {};

TEST_P(HeadlessFallbackCase, SaysWhatItPlaysAndPlaysIt) {
  const FallbackCase& c = GetParam();
  DesktopOptions options;
  options.seed = c.seed;
  if (c.script) {
    home.Write("script.json", c.script);
    options.script = home.Dir() / "script.json";
  }
  if (c.screenshot) {
    // The argument parser refuses a screenshot without a frame count, so the case gives both, as a
    // command line must.
    options.frames = 10;
    options.screenshot = home.Dir() / "last.png";
  }
  EXPECT_EQ(Run(options), c.status) << output;
  EXPECT_NE(output.find(c.told), std::string::npos) << c.told << "\n" << output;
  // The refusal must come before any play: neither a picture nor a session's heading may appear.
  if (c.screenshot) {
    EXPECT_FALSE(std::filesystem::exists(*options.screenshot));
    EXPECT_EQ(output.find("A headless session"), std::string::npos) << "nothing is played\n" << output;
  }
}

// The seed differs from the 3 given in one case below, so the printed seed shows which one won:
// the command line's over the script's.
constexpr const char* kScriptForSeed4 = R"({"seed": 4, "steps": [{"do": "waitScreen", "screen": "Main", "timeout": 20}]})";

INSTANTIATE_TEST_SUITE_P(
    NoDisplay, HeadlessFallbackCase,
    testing::Values(
        FallbackCase{"AScriptWithItsOwnSeed", std::nullopt, kScriptForSeed4, false, 0,
                     "following the script headless (seed 4) in the terminal instead"},
        FallbackCase{"AScriptWithTheSeedGiven", 3, kScriptForSeed4, false, 0,
                     "following the script headless (seed 3) in the terminal instead"},
        FallbackCase{"AScriptThatFails", std::nullopt,
                     R"({"steps": [{"do": "waitScreen", "screen": "Main", "timeout": 20},
                        {"do": "expectScreen", "screen": "Result"}]})",
                     false, 1, R"("kind":"failed")"},
        FallbackCase{"AScreenshot", 2, nullptr, true, 1, "--screenshot needs a window to draw in, so "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
