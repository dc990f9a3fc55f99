/*
 * Plays small JSON scripts against the shipped content through RunScenario and checks the exit
 * status: 0 when the steps hold, 1 when a step fails, 2 when the script cannot be read. The
 * fixture writes each script to a temporary folder and captures both streams, so the tests search
 * the text the command printed: the course of the run on standard output, the reason for refusing
 * a script on standard error. A table of failing steps drives one parameterized test. The last
 * test calls ParseRunArguments directly and starts no game.
 */
#include "app/headless/run_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/all_types.h"
#include "engine/content/type_registry.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_directory.h"

namespace {

std::string ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  // The content folder is found two levels up: HOP_FIXTURES=/r/tests/fixtures gives
  // /r/tests/fixtures/../../content, that is /r/content. ADD_FAILURE does not leave the function,
  // so a null pointer still gets here, and the empty string keeps it out of the path constructor.
  return (std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content").string();
}

struct RunCommand : testing::Test {
  RunCommand() { RegisterAllTypes(types); }

  // Returns the exit status and leaves the captured text in output and errors, replaced by the
  // next call. Both captures are over before it returns, so a failing assertion in the test prints
  // to the real console.
  int Run(const std::string& script) {
    dir.Write("script.json", script);
    RunOptions options;
    options.script = (dir.Path() / "script.json").string();
    options.contentDir = ShippedContent();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunScenario(types, options);
    output = testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return status;
  }

  engine::TypeRegistry types;
  hop_test::TempDirectory dir{"run"};
  std::string output;
  std::string errors;
};

TEST_F(RunCommand, TellsWhatHappensAndPassesWhenEveryExpectationHolds) {
  ASSERT_EQ(Run(R"({"steps": [
    {"do": "waitScreen", "screen": "Main", "timeout": 5},
    {"do": "expectScreen", "screen": "Main"},
    {"do": "expectVariable", "variable": "variables/current_level", "value": 0}
  ]})"),
            0)
      << output << errors;
  // The pieces are looked for separately, so their order is not checked. The 3 in the last one
  // counts the three steps of the script above.
  for (const char* line : {"{\"time\":0.017,\"kind\":\"scene\",\"index\":0,\"name\":\"boot\"}",
                           "\"kind\":\"scene\",\"index\":1,\"name\":\"game\"}", "\"kind\":\"event\",\"name\":\"ads_banner_get\"",
                           "\"kind\":\"screen\",\"name\":\"Main\",\"id\":0}", "\"kind\":\"passed\",\"steps\":3}"})
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
}

// The steps text is spliced into a script behind one opening step, so it may hold several steps
// parted by commas, and its first one is step 2, at /steps/1.
struct FailedStep {
  const char* what;
  const char* steps;
  const char* failure;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's words in place of the
// struct's raw bytes.
void PrintTo(const FailedStep& c, std::ostream* os) { *os << c.what; }

// The raw strings need the x delimiter because some texts hold a parenthesis followed by a quote,
// which would end a plain raw string. Reasons are compared as encoded JSON, hence the backslashes
// before their inner quotes.
const FailedStep kFailedSteps[] = {
    {"another screen on top", R"x({"do": "expectScreen", "screen": "Result"})x",
     R"x(script.json:step 2 (/steps/1)","reason":"the screen on top is \"Main\", not \"Result\"")x"},
    {"an event never sent", R"x({"do": "expectEvent", "event": "CompleteLevel"})x",
     R"x("reason":"no analytics event \"CompleteLevel\" since the last one expected")x"},
    {"a variable's other value", R"x({"do": "expectVariable", "variable": "variables/current_level", "value": 3})x",
     R"x("reason":"variables/current_level is 0, not 3")x"},
    {"a screen that does not come", R"x({"do": "waitScreen", "screen": "Result", "timeout": 0.5})x",
     R"x("reason":"the screen \"Result\" was not shown within 0.5 s; on top: \"Main\"")x"},
    {"a button that is not there", R"x({"do": "click", "button": "UI/Main/NoSuchButton"})x",
     R"x("reason":"no object at UI/Main/NoSuchButton")x"},
    {"a button not shown", R"x({"do": "click", "button": "UI/Result/NextButton"})x",
     R"x("reason":"cannot click UI/Result/NextButton: it is not shown")x"},
    {"typing with no field", R"x({"do": "type", "text": "abc"})x",
     R"x("reason":"no input field has the focus: click one first")x"},
    {"a step after a kill", R"x({"do": "kill"}, {"do": "wait", "seconds": 1})x",
     R"x(script.json:step 3 (/steps/2)","reason":"the game is not running (it was quit or killed): start it again first")x"},
    {"a second start", R"x({"do": "start"})x",
     R"x("reason":"the game is running: quit or kill it before starting it again")x"},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct RunFailure : RunCommand, testing::WithParamInterface<FailedStep> {};

TEST_P(RunFailure, EndsTheRunWithItsPlaceAndReason) {
  const FailedStep& c = GetParam();
  // The opening wait has to pass first, so that the step under test meets a running game with Main
  // on top, as several of the expected reasons say.
  ASSERT_EQ(Run(std::string(R"({"steps": [{"do": "waitScreen", "screen": "Main", "timeout": 5}, )") + c.steps + "]}"), 1)
      << output;
  EXPECT_NE(output.find("\"kind\":\"failed\""), std::string::npos) << output;
  EXPECT_NE(output.find(c.failure), std::string::npos) << output;
  EXPECT_EQ(output.find("\"passed\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Steps, RunFailure, testing::ValuesIn(kFailedSteps), hop_test::NameFromWhat());

// The valid wait comes before the unknown step, yet the output stays empty: the whole script is
// checked before its first step runs. The message counts steps from 1 and the JSON pointer from 0,
// so step 2 is /steps/1.
TEST_F(RunCommand, AScriptItCannotReadExitsWithTwoAndTheReason) {
  EXPECT_EQ(Run(R"({"steps": [{"do": "wait", "seconds": 1}, {"do": "hop"}]})"), 2);
  EXPECT_NE(errors.find("script.json:step 2 (/steps/1/do): no step is called \"hop\""), std::string::npos) << errors;
  EXPECT_EQ(output, "") << "nothing ran";
}

TEST(RunArguments, AreCheckedBeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> args;
    bool usable;
  };
  // A script is required, each flag shown needs its value, and a seed must be digits to its end:
  // 4x is refused, not read as 4.
  const Case cases[] = {
      {{"run", "--script", "s.json"}, true},
      {{"run", "--script", "s.json", "--content", "pack", "--seed", "42", "--home", "h"}, true},
      {{"run"}, false},
      {{"run", "--content", "pack"}, false},
      {{"run", "--script"}, false},
      {{"run", "--script", "s.json", "--seed", "-1"}, false},
      {{"run", "--script", "s.json", "--seed", "4x"}, false},
      {{"run", "--script", "s.json", "--fast"}, false},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    // The pointers borrow the strings of a const table, so the parser must not write through them.
    // No null entry closes the list; argc alone marks its end.
    for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
    testing::internal::CaptureStderr();
    const auto options = ParseRunArguments(static_cast<int>(argv.size()), argv.data());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(options.has_value(), c.usable) << testing::PrintToString(c.args) << errors;
    if (!c.usable) {
      EXPECT_NE(errors.find("run: "), std::string::npos) << errors;
    }
  }
  const char* full[] = {"run", "--script", "s.json", "--seed", "42", "--home", "h"};
  const auto options = ParseRunArguments(7, const_cast<char**>(full));
  ASSERT_TRUE(options);
  EXPECT_EQ(options->seed, 42u);
  // An argc of 3 cuts the same array off after s.json, so the seed that follows is not seen and
  // stays unset.
  EXPECT_FALSE(ParseRunArguments(3, const_cast<char**>(full))->seed) << "the script's seed, unless one is given";
  EXPECT_EQ(options->home, "h");
}

}  // namespace
