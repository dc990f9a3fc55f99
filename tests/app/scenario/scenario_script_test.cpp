/*
 * Checks how scenario scripts become steps, and how a bad script is turned down. The first test
 * parses one long script from memory and compares fields of the resulting steps by index. The
 * second runs a table of broken scripts through the same ParseScenario and looks for the expected
 * words in the ScenarioError thrown. The last goes through LoadScenario and the disk, where the
 * path takes the place of the script name in front of the message.
 */
#include "app/scenario/scenario_script.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/disk_files.h"
#include "tests/support/temp_directory.h"

namespace scenario {
namespace {

TEST(ScenarioScript, ReadsEveryKindOfStepWithItsFields) {
  const ScenarioScript script = ParseScenario(R"({
    // comments are allowed
    "locale": "de_DE.UTF-8",
    "seed": 7,
    "steps": [
      {"do": "tap"},
      {"do": "tap", "at": [540, 1500.5]},
      {"do": "click", "button": "UI/Main/StartButton"},
      {"do": "type", "text": "Zoë", "replace": true},
      {"do": "wait", "seconds": 1.5},
      {"do": "waitScreen", "screen": "Round"},
      {"do": "waitEvent", "event": "PlayerDeath", "parameters": {"deathType": 0, "deathTime": 2.5, "who": "me"}, "timeout": 60},
      {"do": "waitLog", "text": "KRO ", "timeout": 5},
      {"do": "play", "player": "skill:0.8", "until": "Result"},
      {"do": "focusLost"}, {"do": "kill"}, {"do": "start"},
      {"do": "ads", "fill": 0, "reward": false, "order": "closedThenRewarded"},
      {"do": "expectVariable", "variable": "variables/player_lost", "value": true},
      {"do": "expectVariable", "variable": "variables/round_start_time", "value": 0.25},
      {"do": "expectPreference", "key": "playerName", "value": "Zoë"},
      {"do": "expectTimeScale", "value": 0},
      {"do": "expectMixer", "mixer": "audio/master_mixer", "parameter": "MusicVolume", "value": -80},
      {"do": "expectText", "under": "UI/Result/Rows", "text": "Zoë"}
    ]
  })",
                                              "s.json");
  EXPECT_EQ(script.locale, "de_DE.UTF-8");
  EXPECT_EQ(script.seed, 7u);
  // An assertion that stops the test, because the indexes below would read past the end of a
  // shorter list. Steps count by object, not by line: focusLost, kill and start share a line yet
  // are 9, 10 and 11.
  ASSERT_EQ(script.steps.size(), 19u);
  const auto& steps = script.steps;
  EXPECT_EQ(steps[0].kind, StepKind::Tap);
  // A tap without a point leaves the field empty, which keeps it apart from a tap at [0, 0].
  EXPECT_FALSE(steps[0].at);
  ASSERT_TRUE(steps[1].at);
  EXPECT_FLOAT_EQ(steps[1].at->y, 1500.5f);
  // Several JSON fields land in the same member: the button here, the screen of a waitScreen, the
  // player of a play and the "under" of an expectText are all read back from name.
  EXPECT_EQ(steps[2].name, "UI/Main/StartButton");
  EXPECT_EQ(steps[3].text, "Zoë");
  EXPECT_TRUE(steps[3].replace);
  EXPECT_FALSE(steps[0].replace);
  // For a wait this is the time to pass; for the waitScreen and waitEvent steps below, the same
  // member holds the timeout.
  EXPECT_DOUBLE_EQ(steps[4].seconds, 1.5);
  EXPECT_EQ(steps[5].name, "Round");
  EXPECT_DOUBLE_EQ(steps[5].seconds, 30.0) << "the default timeout";
  ASSERT_TRUE(steps[6].parameters);
  // The expected list is built from an int, a float and a string, matching how 0, 2.5 and "me" are
  // written in the script.
  EXPECT_EQ(*steps[6].parameters, (sdk::AppEventParameters{{"deathType", 0}, {"deathTime", 2.5f}, {"who", std::string("me")}}));
  EXPECT_DOUBLE_EQ(steps[6].seconds, 60.0);
  EXPECT_EQ(steps[8].kind, StepKind::Play);
  EXPECT_EQ(steps[8].name, "skill:0.8");
  // The "until" screen has a member of its own, since name already holds the player.
  EXPECT_EQ(steps[8].screen, "Result");
  EXPECT_EQ(steps[11].kind, StepKind::Start);
  EXPECT_EQ(steps[12].ads.fill, 0.0f);
  EXPECT_EQ(steps[12].ads.reward, false);
  // The order text is reduced to a flag: "closedThenRewarded" reads as true.
  EXPECT_EQ(steps[12].ads.closedFirst, true);
  EXPECT_EQ(steps[13].value, ExpectedValue(true));
  EXPECT_EQ(steps[14].value, ExpectedValue(0.25));
  EXPECT_EQ(steps[15].value, ExpectedValue(std::string("Zoë")));
  EXPECT_EQ(steps[17].parameter, "MusicVolume");
  // The place counts twice: the step number starts at 1 for the reader, the JSON path at 0. Index
  // 17 is therefore step 18 and /steps/17.
  EXPECT_EQ(steps[17].place, "s.json:step 18 (/steps/17)");
  EXPECT_EQ(steps[18].kind, StepKind::ExpectText);
  EXPECT_EQ(steps[18].name, "UI/Result/Rows");
  EXPECT_EQ(steps[18].text, "Zoë");
}

TEST(ScenarioScript, AScriptItCannotReadIsRefusedNamingTheStepAndTheField) {
  struct Case {
    const char* name;
    const char* text;
    // A part of the message, not the whole. Later rows leave out the "s.json:step 1" prefix that
    // earlier ones pin down, and the "not json" row stops before the parser's own wording.
    const char* message;
  };
  const Case cases[] = {
      {"not json", "{\"steps\": [", "s.json: not a JSON script: "},
      {"not an object", "[]", "s.json (/): a script is an object with \"steps\""},
      {"no steps", "{}", "s.json (/steps): a script needs a list of steps"},
      {"empty steps", "{\"steps\": []}", "s.json (/steps): a script needs a list of steps"},
      {"unknown top field", "{\"stepz\": [], \"steps\": [{\"do\": \"kill\"}]}", "s.json (/stepz): a script has no field \"stepz\""},
      {"negative seed", "{\"seed\": -3, \"steps\": [{\"do\": \"kill\"}]}", "s.json (/seed): must be a whole number"},
      {"bad locale", "{\"locale\": 5, \"steps\": [{\"do\": \"kill\"}]}", "s.json (/locale): must be a locale name"},
      {"step not an object", "{\"steps\": [{\"do\": \"kill\"}, 3]}", "s.json:step 2 (/steps/1): a step is an object"},
      {"no do", "{\"steps\": [{\"seconds\": 1}]}", "s.json:step 1 (/steps/0/do): missing (a text)"},
      {"unknown step", "{\"steps\": [{\"do\": \"jump\"}]}", "s.json:step 1 (/steps/0/do): no step is called \"jump\""},
      {"misspelt field", "{\"steps\": [{\"do\": \"wait\", \"second\": 1}]}",
       "s.json:step 1 (/steps/0/second): this step has no field \"second\""},
      {"missing field", "{\"steps\": [{\"do\": \"click\"}]}", "s.json:step 1 (/steps/0/button): missing (a text)"},
      {"empty text", "{\"steps\": [{\"do\": \"type\", \"text\": \"\"}]}", "(/steps/0/text): must be a text that is not empty"},
      {"negative wait", "{\"steps\": [{\"do\": \"wait\", \"seconds\": -1}]}", "(/steps/0/seconds): must be from 0 to 3600, not -1"},
      {"endless wait", "{\"steps\": [{\"do\": \"wait\", \"seconds\": 1e9}]}", "(/steps/0/seconds): must be from 0 to 3600"},
      {"text timeout", "{\"steps\": [{\"do\": \"waitScreen\", \"screen\": \"Main\", \"timeout\": \"5\"}]}",
       "(/steps/0/timeout): must be a number"},
      {"tap at one number", "{\"steps\": [{\"do\": \"tap\", \"at\": [5]}]}", "(/steps/0/at): must be [x, y] in screen pixels"},
      {"tap off screen", "{\"steps\": [{\"do\": \"tap\", \"at\": [-5, 3]}]}", "(/steps/0/at/0): must be from 0"},
      {"unknown player", "{\"steps\": [{\"do\": \"play\", \"player\": \"pro\", \"until\": \"Result\"}]}",
       "(/steps/0/player): no player is called 'pro'"},
      {"skill over one", "{\"steps\": [{\"do\": \"play\", \"player\": \"skill:1.5\", \"until\": \"Result\"}]}",
       "(/steps/0/player): no player is called 'skill:1.5'"},
      {"fill over one", "{\"steps\": [{\"do\": \"ads\", \"fill\": 2}]}", "(/steps/0/fill): must be from 0 to 1"},
      {"ads set nothing", "{\"steps\": [{\"do\": \"ads\"}]}", "(/steps/0): sets nothing"},
      {"unknown order", "{\"steps\": [{\"do\": \"ads\", \"order\": \"first\"}]}", "(/steps/0/order): must be \"rewardedThenClosed\""},
      {"parameter list", "{\"steps\": [{\"do\": \"expectEvent\", \"event\": \"E\", \"parameters\": [1]}]}",
       "(/steps/0/parameters): must be an object"},
      {"parameter object", "{\"steps\": [{\"do\": \"expectEvent\", \"event\": \"E\", \"parameters\": {\"a\": {}}}]}",
       "(/steps/0/parameters/a): an event parameter is"},
      {"preference as float", "{\"steps\": [{\"do\": \"expectPreference\", \"key\": \"k\", \"value\": 1.5}]}",
       "(/steps/0/value): must be a whole number, or a text"},
      {"no value", "{\"steps\": [{\"do\": \"expectVariable\", \"variable\": \"v\"}]}", "(/steps/0/value): missing"},
      {"a field on kill", "{\"steps\": [{\"do\": \"kill\", \"now\": true}]}", "(/steps/0/now): this step has no field"},
      {"deep nesting", "{\"steps\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
       "s.json: nested deeper than 32 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseScenario(c.text, "s.json");
      // Reached only when parsing returned normally. It records the failure without leaving the
      // loop, so the remaining rows still run.
      ADD_FAILURE() << "read without a fault";
    } catch (const ScenarioError& e) {
      // Only ScenarioError is caught; another exception type would leave the loop and fail the
      // test as a whole. The full message is printed because the table holds just a part of it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ScenarioScript, AFileThatCannotBeReadIsNamed) {
  hop_test::TempDirectory dir("scripts");
  // Nothing is written into the fresh directory, so this path names no file.
  const std::string missing = (dir.Path() / "none.json").string();
  try {
    LoadScenario(hop_test::DiskFiles(), missing);
    ADD_FAILURE() << "read a missing file";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(std::string(e.what()), missing + ": no such file");
  }
  try {
    // The directory does exist, so the message must say it cannot be read rather than that there
    // is no such file. The search leaves room for a reason after those words.
    LoadScenario(hop_test::DiskFiles(), dir.Path().string());
    ADD_FAILURE() << "read a directory";
  } catch (const ScenarioError& e) {
    EXPECT_NE(std::string(e.what()).find(dir.Path().string() + ": cannot be read"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace scenario
