/*
 * Plays whole sessions of the shipped game through RunSim and checks the printed table, the JSON
 * report and the exit status. Options are built by passing command-line words through
 * ParseSimArguments, so the session tests cover the way from arguments to play as well. The tests
 * lean on a session being fixed by its seed: a run is compared with its repeat, one session is
 * replayed alone by its number, and sessions that once went undecided are kept as regression
 * cases. The last test checks the reasons given for bad arguments and plays nothing.
 */
#include "app/headless/sim_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/all_types.h"
#include "engine/content/type_registry.h"
#include "tests/support/temp_directory.h"

namespace {

std::string ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  // Without the variable the failure is recorded and the path becomes ../../content, relative to
  // the working directory.
  return (std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content").string();
}

// Takes the words by value because it adds the program name in front and hands out the strings'
// own buffers as char pointers. The insertion must come before the pointers are gathered, since it
// moves the strings. The result is empty for bad arguments, so callers that dereference it at once
// must pass usable ones.
std::optional<SimOptions> Parse(std::vector<std::string> args, std::string* errors = nullptr) {
  args.insert(args.begin(), "sim");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  testing::internal::CaptureStderr();
  auto options = ParseSimArguments(static_cast<int>(argv.size()), argv.data());
  const std::string said = testing::internal::GetCapturedStderr();
  if (errors) *errors = said;
  return options;
}

struct SimCommand : testing::Test {
  SimCommand() { RegisterAllTypes(types); }

  // The table the sim prints, and its exit status.
  std::string Sim(const SimOptions& options, int& status) {
    std::FILE* out = std::tmpfile();
    status = RunSim(types, options, out);
    // Changing from writing to reading on one stream needs a repositioning in between; this does
    // that and goes back to the first byte.
    std::rewind(out);
    std::string text;
    // The character is held as an int so that EOF stays distinct from every byte value.
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
    std::fclose(out);
    return text;
  }

  engine::TypeRegistry types;
  hop_test::TempDirectory dir{"sim"};
};

TEST_F(SimCommand, PlaysWholeSessionsThroughTheScreensAndTellsTheSameForTheSameSeed) {
  SimOptions options = *Parse({"--sessions", "2", "--seed", "3", "--player", "perfect", "--content", ShippedContent(), "--json",
                               (dir.Path() / "sim.json").string()});
  int status = -1;
  const std::string first = Sim(options, status);
  ASSERT_EQ(status, 0) << first;
  std::ifstream file(dir.Path() / "sim.json");
  std::stringstream json;
  json << file.rdbuf();
  // The report has already been read into json. Dropping its path makes the second run print the
  // table alone, so the comparison also shows that writing the report leaves the table unchanged.
  options.json.reset();
  const std::string again = Sim(options, status);
  EXPECT_EQ(again, first) << "the same seed plays the same, byte for byte";

  // A session's seed here is the base seed times 1000 plus the session's number: 3 * 1000 + 1 =
  // 3001. The last piece is the table's row for round 1, reached by both sessions.
  for (const char* line : {"session 1 (seed 3001): ", "session 2 (seed 3002): ",
                           "2 sessions, player perfect, level 0, seed 3: 2 ended cleanly",
                           "round  reached  knock-outs per session  mean round time\n    1        2  "})
    EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
  // The JSON has the same figures as the table.
  const nlohmann::json report = nlohmann::json::parse(json.str());
  EXPECT_EQ(report["player"], "perfect");
  ASSERT_EQ(report["sessions"].size(), 2u);
  EXPECT_EQ(report["summary"]["clean"], 2);
  EXPECT_EQ(report["summary"]["rounds"][0]["reached"], 2);
  // Wins are counted from the sessions and then held against both the summary and the table, so
  // the test does not fix how many there should be.
  int won = 0;
  for (const auto& session : report["sessions"]) {
    EXPECT_TRUE(session["clean"].get<bool>());
    EXPECT_EQ(session["level"], 0) << "a fresh install";
    const size_t rounds = session["rounds"].size();
    EXPECT_GE(rounds, 1u);
    // Each round puts one racer out, so five racers become 4, 3, 2 and then 1 after four rounds. A
    // player put out earlier ends with fewer rounds, and a winner must have raced all four.
    EXPECT_LE(rounds, 4u) << "five racers race four rounds at most";
    if (session["won"].get<bool>()) {
      ++won;
      EXPECT_EQ(rounds, 4u) << "a won session raced every round";
    }
    for (const auto& round : session["rounds"]) EXPECT_GT(round["seconds"].get<double>(), 0.0);
  }
  EXPECT_EQ(report["summary"]["won"], won);
  EXPECT_NE(first.find(std::to_string(won) + " won"), std::string::npos) << first;
}

TEST_F(SimCommand, AnIdlePlayerLosesTheFirstRoundAndThePackLevelIsTheOneAskedFor) {
  SimOptions options = *Parse({"--sessions", "1", "--level", "3", "--player", "idle", "--content", ShippedContent()});
  int status = -1;
  const std::string table = Sim(options, status);
  ASSERT_EQ(status, 0) << table;
  // No seed is passed, so 1001 also shows the default base seed of 1: 1 * 1000 + 1. The player
  // goes out as the one left over, not through a hazard, hence the 0 knock-outs.
  EXPECT_NE(table.find("session 1 (seed 1001): level 3, lost in round 1; knock-outs 0;"), std::string::npos) << table;
  EXPECT_NE(table.find("player idle, level 3, seed 1: 1 ended cleanly, 0 won (0.0%)"), std::string::npos) << table;
}

TEST_F(SimCommand, FirstReplaysASessionAsItPlayedAmongTheOthers) {
  SimOptions options = *Parse({"--sessions", "2", "--player", "idle", "--content", ShippedContent()});
  int status = -1;
  const std::string both = Sim(options, status);
  ASSERT_EQ(status, 0) << both;
  // Starting from session 2 keeps that session's own seed, 1002, instead of counting again from
  // 1001. This is what lets one session out of a long run be played again alone.
  options = *Parse({"--first", "2", "--sessions", "1", "--player", "idle", "--content", ShippedContent()});
  const std::string second = Sim(options, status);
  ASSERT_EQ(status, 0) << second;
  // The newline is kept so that the search in the longer table matches to the end of the line. If
  // there were no newline, npos + 1 would wrap to 0, the line would be empty, and the next check
  // would fail.
  const std::string line = second.substr(0, second.find('\n') + 1);
  // A search backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(line.rfind("session 2 (seed 1002): ", 0), 0u) << second;
  EXPECT_NE(both.find(line), std::string::npos) << "the same session, told the same\n" << both << second;
  EXPECT_NE(second.find("1 sessions from session 2, player idle"), std::string::npos) << second;
}

// Sessions whose rounds were never decided: opponents knocked out by the same hazard at the same
// moment of its cycle every time they came back from the start (hammers they set off
// themselves, the last safe moment of blinking spikes, a look-ahead from where a ring or raft
// had left them), or by mud they had hopped out of while they waited on the next line.
struct Undecided {
  // The values are text because they go straight into the arguments and the test's name. The
  // session is a number for --first, not a seed: session 45 plays seed 1045.
  const char* player;
  const char* level;
  const char* session;
};

class SimRegression : public SimCommand, public testing::WithParamInterface<Undecided> {};

TEST_P(SimRegression, EndsCleanly) {
  const Undecided& c = GetParam();
  const SimOptions options =
      *Parse({"--player", c.player, "--level", c.level, "--first", c.session, "--sessions", "1", "--content", ShippedContent()});
  int status = -1;
  const std::string table = Sim(options, status);
  EXPECT_EQ(status, 0) << table;
  EXPECT_NE(table.find("1 ended cleanly"), std::string::npos) << table;
}

INSTANTIATE_TEST_SUITE_P(SeedsThatOnceLooped, SimRegression,
                         testing::Values(Undecided{"idle", "0", "11"}, Undecided{"idle", "0", "12"},
                                         Undecided{"idle", "0", "23"}, Undecided{"idle", "0", "45"},
                                         Undecided{"perfect", "20", "20"}, Undecided{"perfect", "20", "42"}),
                         [](const testing::TestParamInfo<Undecided>& info) {
                           // Gives names such as idle_level0_session11. GoogleTest needs them
                           // unique, so two entries must differ in at least one of the three
                           // values.
                           return std::string(info.param.player) + "_level" + info.param.level + "_session" + info.param.session;
                         });

TEST_F(SimCommand, ASessionThatCannotStartDoesNotEndCleanly) {
  // A missing pack is not an argument error: the words parse, and the failure appears as a session
  // in the table, with status 1.
  SimOptions options = *Parse({"--sessions", "1", "--content", (dir.Path() / "no-pack").string()});
  int status = -1;
  const std::string table = Sim(options, status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(table.find("session 1 (seed 1001): did not end cleanly: the game did not start: "), std::string::npos) << table;
  EXPECT_NE(table.find("0 ended cleanly"), std::string::npos) << table;
}

TEST(SimArguments, BadOnesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;  // nullptr: usable
  };
  // The two cases at 99999 stand on either side of the limit. The last session is first + sessions
  // - 1, so 2 sessions end at 100000 and are accepted, while 3 end at 100001 and are refused.
  const Case cases[] = {
      {{}, nullptr},
      {{"--sessions", "100", "--level", "20", "--seed", "9", "--player", "skill:0.5", "--json", "out.json"}, nullptr},
      {{"--sessions", "0"}, "--sessions takes a whole number from 1 to 100000, not '0'"},
      {{"--first", "0"}, "--first takes a whole number from 1 to 100000, not '0'"},
      {{"--first", "99999", "--sessions", "2"}, nullptr},
      {{"--first", "99999", "--sessions", "3"}, "sessions 99999 to 100001 go past session 100000"},
      {{"--sessions", "ten"}, "--sessions takes a whole number"},
      {{"--level", "-1"}, "--level takes a whole number from 0 to 1000, not '-1'"},
      {{"--seed", "1.5"}, "--seed takes a whole number, not '1.5'"},
      {{"--player", "expert"}, "--player: no player is called 'expert'"},
      {{"--sessions"}, "no value after --sessions"},
      {{"--turbo", "1"}, "unknown argument '--turbo'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::string errors;
    const auto options = Parse(c.args, &errors);
    EXPECT_EQ(options.has_value(), c.reason == nullptr);
    if (c.reason) {
      // The reason must follow the command's prefix directly, but a case may give only its
      // beginning.
      EXPECT_NE(errors.find(std::string("sim: ") + c.reason), std::string::npos) << errors;
      EXPECT_NE(errors.find("usage: sim "), std::string::npos);
    }
  }
  const auto options = Parse({"--sessions", "100", "--level", "20", "--seed", "9", "--player", "skill:0.5"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->sessions, 100);
  EXPECT_EQ(options->level, 20);
  EXPECT_EQ(options->seed, 9u);
  EXPECT_EQ(options->player.kind, autoplay::PolicyKind::Skill);
}

}  // namespace
