// `hoprace play` from start to exit in a real (virtual) window: a number of frames with the last
// one kept as a PNG, and scenario scripts followed frame by frame, the game ended and started
// again in the same window, with the runner's exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/desktop/desktop_game.h"
#include "app/startup/all_types.h"
#include "engine/content/type_registry.h"
#include "tests/app/desktop/shipped_session.h"
#include "tests/support/content_test_types.h"

namespace {

struct DesktopRun : testing::Test {
  DesktopRun() { RegisterAllTypes(types); }

  int Run(DesktopOptions options) {
    options.contentDir = desktop_test::ShippedContent();
    options.seed = 5;
    testing::internal::CaptureStdout();
    const int status = RunDesktop(types, desktop_test::HomeAt(home.Dir()), options);
    output = testing::internal::GetCapturedStdout();
    return status;
  }

  engine::TypeRegistry types;
  content_test::TempPack home;
  std::string output;
};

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
  const std::vector<char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.data() + 1, 3), "PNG");
  EXPECT_EQ(BigEndian(png, 16), 540u) << "width";
  EXPECT_EQ(BigEndian(png, 20), 960u) << "height";
}

TEST_F(DesktopRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
  DesktopOptions options;
  options.frames = 2;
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

class DesktopScript : public DesktopRun, public testing::WithParamInterface<ScriptCase> {};

TEST_P(DesktopScript, IsFollowedInTheWindow) {
  home.Write("script.json", GetParam().script);
  DesktopOptions options;
  options.script = home.Dir() / "script.json";
  EXPECT_EQ(Run(options), GetParam().status) << output;
  EXPECT_NE(output.find(GetParam().lastLine), std::string::npos) << output;
}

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

}  // namespace
