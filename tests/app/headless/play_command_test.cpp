/*
 * Runs the headless game on the shipped content and checks the story it prints and the files it
 * leaves in the player's home. The fixture's Play starts one session with a controlled environment
 * and captures its text, and the tests then search that text. The home outlives a single run, so a
 * test that plays more than once replaces it to start with a new player. Two tests go around Play:
 * one runs the validate command on the content, the other loads the language tables directly.
 * Except for the languages test, which reads no session text, failures mostly print the captured
 * story.
 */
#include "app/headless/play_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/startup/all_types.h"
#include "tests/support/disk_files.h"
#include "app/headless/validate_command.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preference_store.h"
#include "sdk/localization/language_source.h"
#include "sdk/localization/localization.h"
#include "tests/support/content_test_types.h"

namespace {

std::filesystem::path ShippedContent() {
  // The variable can be missing when the binary is started by hand. ADD_FAILURE marks the test as
  // failed but does not return, as the fatal macros cannot be used in a function with a result, so
  // the path below still needs a value that is not null.
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content";
}

std::string ReadFile(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty string and no error, so a search for an expected
  // text then fails at the caller.
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct PlayCommand : testing::Test {
  PlayCommand() { RegisterAllTypes(types); }

  // Runs `play` with the player's files under a home of its own and a German locale.
  int Play(const std::filesystem::path& content, double seconds, uint64_t seed = 1, std::string nickname = "",
           autoplay::PolicySpec player = {}) {
    // The session sees only these two variables. Every other name gives nullopt, so the settings
    // of the machine that runs the tests cannot change the story.
    const std::map<std::string, std::string> variables{{"HOPRACE_HOME", home->Dir().string()}, {"LANG", "de_DE.UTF-8"}};
    const platform::Environment environment = [variables](std::string_view name) -> std::optional<std::string> {
      const auto found = variables.find(std::string(name));
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
    testing::internal::CaptureStdout();
    const int status = RunPlay(types, environment,
                               PlayOptions{.contentDir = content, .seconds = seconds, .seed = seed, .nickname = std::move(nickname),
                                           .player = player});
    // Each run replaces the text of the one before. A test that compares two runs has to keep its
    // own copy of the first.
    output = testing::internal::GetCapturedStdout();
    return status;
  }

  engine::TypeRegistry types;
  // Held by pointer so that a test can swap in an empty home between two runs.
  std::unique_ptr<content_test::TempPack> home = std::make_unique<content_test::TempPack>();
  std::string output;
};

TEST_F(PlayCommand, ShippedPackValidatesClean) {
  // RunValidate takes writable char pointers as main does, so both arguments are kept in named
  // strings that live until the call is over.
  std::string directory = ShippedContent().string();
  std::string command = "validate";
  char* argv[] = {command.data(), directory.data()};
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunValidate(types, 2, argv), 0);
  // Content without problems prints nothing at all, so even a harmless message on the standard
  // output would fail this test.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(PlayCommand, PlaysASessionOfTheShippedPackAndKeepsThePlayersFiles) {
  ASSERT_EQ(Play(ShippedContent(), 5.0), 0) << output;
  // Each text is searched for on its own, so the order of the list is not checked. The
  // notification text begins with U+0421, a Cyrillic letter that looks like a Latin C; with the
  // Latin letter in its place the search would not match.
  for (const char* told : {"A headless session of the game, told as text.", "scene 0 \"boot\" loaded", "scene 1 \"game\" loaded",
                           "screen 0 \"Main\" shown: \"Hop Race\", \"player\", \"Language\", \"Music\", \"Sound\", \"No ads\", \"Tap to start\"",
                           "the player presses Main/StartButton at (540, 1520)",
                           "screen 1 \"Round\" shown: \"Level 1\", \"Round 1\", \"3\"", "racer 0 joins: player (the player)",
                           "the player's country: DE",
                           "music: sounds/lobby.ogg", "sound: sounds/count_three.ogg", "round 1 of 4 begins: 5 racers",
                           "the track: Starter, ", "time is up after 5 s of game time, before the session ended",
                           "analytics: StartLevel", "the player's level in the preference store: 0",
                           "language: English", "analytics: ads_banner_get", "analytics: ads_inter_loaded",
                           "ad: a 320x50 banner shows at the bottom of the screen",
                           "notification scheduled: \"\u0421ome back and complete the round!\" for "})
    EXPECT_NE(output.find(told), std::string::npos) << told << "\n" << output;
  // Four opponents join the player.
  int joined = 0;
  // The search starts again one character after each match. Five matches are the player and the
  // four opponents.
  for (size_t at = output.find("joins"); at != std::string::npos; at = output.find("joins", at + 1)) ++joined;
  EXPECT_EQ(joined, 5) << output;

  // The quit saved the player's data; the analytics went to the JSON-lines file.
  EXPECT_NE(ReadFile(home->Dir() / "preferences.json").find("\"playerLevel\": 0"), std::string::npos);
  EXPECT_NE(ReadFile(home->Dir() / "analytics.jsonl").find("\"name\":\"StartLevel\""), std::string::npos);
  // Leaving the game scheduled the two reminders; the ad key never reaches the log.
  const std::string reminders = ReadFile(home->Dir() / "notifications.json");
  size_t pending = 0;
  // Every pending reminder has one "fireTime" key, so counting the keys counts the reminders
  // without parsing the JSON.
  for (size_t at = reminders.find("\"fireTime\""); at != std::string::npos; at = reminders.find("\"fireTime\"", at + 1)) ++pending;
  EXPECT_EQ(pending, 2u) << reminders;
  EXPECT_EQ(ReadFile(home->Dir() / "hoprace.log").find("0a1b2c3d"), std::string::npos);
}

TEST_F(PlayCommand, EveryShippedLanguageHasATextForEveryTerm) {
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary library(world, types, hop_test::DiskFiles(), ShippedContent());
  const auto* languages = library.FindAsset<sdk::LanguageSource>(sdk::LanguageSource::kContentPath);
  ASSERT_NE(languages, nullptr);
  // With a single table the comparison below would only hold it against itself.
  ASSERT_GE(languages->_tables.size(), 2u);
  const sdk::LocalizationTable& first = *languages->_tables.front();
  for (const char* term : {"Level", "Round", "TapToStart", "Next", "Revive", "Skip", "Final", "NotificationTitle", "NotificationBody"})
    EXPECT_NE(first.Find(term), nullptr) << first.Path() << " lacks " << term;
  for (const auto& table : languages->_tables) {
    // Equal sizes together with every term of the first table being found mean that both tables
    // have the same terms. The size alone would miss a renamed term, and the lookup alone would
    // miss an extra one.
    EXPECT_EQ(table->Texts().size(), first.Texts().size()) << table->Path();
    for (const auto& [term, text] : first.Texts()) EXPECT_NE(table->Find(term), nullptr) << table->Path() << " lacks " << term;
  }
  engine::MemoryPreferenceStore preferences;
  // The preference store is new and holds no language chosen earlier, so the "ru" passed here
  // decides.
  sdk::Localization l10n(*languages, preferences, world.Log(), "ru");
  EXPECT_EQ(l10n.CurrentLanguage(), "Russian");
  EXPECT_EQ(l10n.Translate("Level"), "Уровень");
}

TEST_F(PlayCommand, TheOpponentsHopOnTheirClocksOnceTheRoundIsOn) {
  // Ten seconds end within the first round, while all four opponents still race.
  ASSERT_EQ(Play(ShippedContent(), 10.0), 0) << output;
  const size_t roundOn = output.find("round 1 of 4 begins");
  ASSERT_NE(roundOn, std::string::npos) << output;
  // The last report of the lines: every opponent has left the start line by then.
  const std::string marker = "lines: ";
  const size_t last = output.rfind(marker);
  ASSERT_NE(last, std::string::npos) << output;
  // A report from before the start of the round would show nothing about the opponents' hopping,
  // so the last one has to come after it.
  ASSERT_GT(last, roundOn) << output;
  // Cuts out the rest of the line after the marker. For "lines: a 3, b 5" found at 100, the text
  // starts at 107 and the line ends at 115, so 115 - 100 - 7 = 8 characters are taken: "a 3, b 5".
  std::istringstream lines(output.substr(last + marker.size(), output.find('\n', last) - last - marker.size()));
  int opponents = 0;
  for (std::string racer; std::getline(lines, racer, ',');) {
    if (racer.find("(the player)") != std::string::npos) continue;
    ++opponents;
    // The number follows the last space of an entry, so names with spaces in them do not disturb
    // it: " b 5" gives 5.
    EXPECT_GT(std::stoi(racer.substr(racer.rfind(' ') + 1)), 0) << racer << "\n" << output;
  }
  // Also guards the loop above, which would pass without checking anything if the report held no
  // opponents.
  EXPECT_EQ(opponents, 4) << output;
}

// The lines of one told session that tell how it ended, and the level stored for the player.
struct Ending {
  bool won;
  // Kept as text because the caller appends it to the key it looks for in the preferences file.
  std::string storedLevel;
};

// Either story is a whole one: a won session names the final and raises the stored level; a lost
// one has the player left over once, the revive skipped and the level kept.
Ending CheckTheStory(const std::string& output) {
  const auto count = [&](const std::string& text) {
    int n = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("the session is over: "), 1) << output;
  // The levels are fixed in the texts, 0 before and 1 after a win, so the story has to come from a
  // player whose home was empty at the start.
  const bool won = output.find("the session is over: the player won the final and reached level 1") != std::string::npos;
  if (won) {
    for (const char* told : {"round 1 of 4 begins", "round 2 of 4 begins", "round 3 of 4 begins", "the final begins: 2 racers",
                             "is eliminated in round 1", "is eliminated in round 2", "is eliminated in round 3",
                             "is eliminated in the final", "the player's level rises from 0 to 1",
                             "the player's level in the preference store: 1"})
      EXPECT_NE(output.find(told), std::string::npos) << told << "\n" << output;
    // The player left over in a round is the one who is out, so a won session must not have that
    // line for the player.
    EXPECT_EQ(count("(the player) is the one left over"), 0) << output;
  } else {
    for (const char* told : {"the session is over: the player is out, and the level stays at 0",
                             "the game offers a revive for a video", "the player presses Revive/SkipButton",
                             "\"Restart\"", "the player's level in the preference store: 0"})
      EXPECT_NE(output.find(told), std::string::npos) << told << "\n" << output;
    EXPECT_EQ(count("(the player) is the one left over"), 1) << output;
    // A lost session must not mention a rise anywhere, which the texts found above would not rule
    // out.
    EXPECT_EQ(output.find("the player's level rises"), std::string::npos) << output;
  }
  // Leaving the game told the reminders it scheduled.
  EXPECT_EQ(count("notification scheduled: "), 2) << output;
  return {won, won ? "1" : "0"};
}

// The perfect player's session is whole however it ends; a player who never taps is left over
// in the first round and loses.
TEST_F(PlayCommand, TellsAWholeSessionToItsEndWonOrLost) {
  for (const char* policy : {"perfect", "idle"}) {
    // A win by the first policy stores level 1. In the same home the next session would start from
    // there and not match the texts for level 0.
    home = std::make_unique<content_test::TempPack>();
    // The time has to be long enough for the session to reach its own end, since the check demands
    // exactly one line that says it is over.
    ASSERT_EQ(Play(ShippedContent(), 900.0, 1, "", autoplay::ParsePolicy(policy)), 0) << output;
    const Ending ending = CheckTheStory(output);
    // Only the idle player's result is fixed. The perfect player may win or lose, and the check
    // follows whichever story was told.
    if (std::string(policy) == "idle") {
      EXPECT_FALSE(ending.won) << output;
    }
    // The saved file has to agree with the printed story, so the level is looked up in both.
    EXPECT_NE(ReadFile(home->Dir() / "preferences.json").find("\"playerLevel\": " + ending.storedLevel), std::string::npos)
        << policy;
  }
}

// What differs between two runs: where the player's files are and the wall clock's reminders.
std::string WithoutTheRunsOwnLines(const std::string& output, const std::string& home) {
  std::istringstream lines(output);
  std::string kept;
  // A line is dropped whole when it names the home or a scheduled reminder, so nothing else on
  // such a line is compared between the runs.
  for (std::string line; std::getline(lines, line);)
    if (line.find(home) == std::string::npos && line.find("notification scheduled") == std::string::npos) kept += line + "\n";
  return kept;
}

TEST_F(PlayCommand, TheSameSeedTellsTheSameSessionAndTheNicknameIsTypedAndShown) {
  ASSERT_EQ(Play(ShippedContent(), 900.0, 2, "Zoë"), 0) << output;
  // Filtered at once, while the output and the home still belong to the first run; both are
  // replaced further down.
  const std::string first = WithoutTheRunsOwnLines(output, home->Dir().string());
  for (const char* told : {"the player presses Main/Nickname", "the player types the nickname \"Zoë\"",
                           "racer 0 joins: player (the player)", "Zoë (the player) crosses the finish line",
                           "screen 3 \"Result\" shown: \"You made it!\", \""})
    EXPECT_NE(first.find(told), std::string::npos) << told << "\n" << first;
  EXPECT_NE(ReadFile(home->Dir() / "preferences.json").find("\"playerName\": \"Zoë\""), std::string::npos);

  // The first run saved a nickname and perhaps a new level. A second run in the same home would
  // start from those and tell a different story.
  home = std::make_unique<content_test::TempPack>();
  ASSERT_EQ(Play(ShippedContent(), 900.0, 2, "Zoë"), 0) << output;
  EXPECT_EQ(WithoutTheRunsOwnLines(output, home->Dir().string()), first);
}

TEST_F(PlayCommand, ContentWithProblemsIsNamedAndNothingStarts) {
  content_test::TempPack broken;
  std::filesystem::copy(ShippedContent(), broken.Dir(), std::filesystem::copy_options::recursive);
  // One value in the copied content gets the wrong type, a text where a whole number belongs. The
  // shipped files themselves stay untouched.
  broken.Write("variables/max_players.json", R"({"type": "IntVariable", "fields": {"_value": "five"}})");

  EXPECT_EQ(Play(broken.Dir(), 5.0), 1);
  // The message has to name the file and the path of the bad value inside it, so that whoever
  // edits the content can find it.
  EXPECT_NE(output.find("variables/max_players.json: /fields/_value"), std::string::npos) << output;
  EXPECT_EQ(output.find("scene 0"), std::string::npos) << output;
  // The session stops before it creates the player's files, so failing content leaves no
  // preferences behind.
  EXPECT_FALSE(std::filesystem::exists(home->Dir() / "preferences.json"));
}

}  // namespace
