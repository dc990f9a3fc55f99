#include "app/headless/play_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content";
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct PlayCommand : testing::Test {
  PlayCommand() { RegisterAllTypes(types); }

  // Runs `play` with the player's files under a home of its own and a German locale.
  int Play(const std::filesystem::path& content, double seconds) {
    const std::map<std::string, std::string> variables{{"HOPRACE_HOME", home.Dir().string()}, {"LANG", "de_DE.UTF-8"}};
    const platform::Environment environment = [variables](std::string_view name) -> std::optional<std::string> {
      const auto found = variables.find(std::string(name));
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
    testing::internal::CaptureStdout();
    const int status = RunPlay(types, environment, PlayOptions{content, seconds});
    output = testing::internal::GetCapturedStdout();
    return status;
  }

  engine::TypeRegistry types;
  content_test::TempPack home;
  std::string output;
};

TEST_F(PlayCommand, ShippedPackValidatesClean) {
  std::string directory = ShippedContent().string();
  std::string command = "validate";
  char* argv[] = {command.data(), directory.data()};
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunValidate(types, 2, argv), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(PlayCommand, PlaysASessionOfTheShippedPackAndKeepsThePlayersFiles) {
  ASSERT_EQ(Play(ShippedContent(), 5.0), 0) << output;
  for (const char* told : {"A headless session of the game, told as text.", "scene 0 \"boot\" loaded", "scene 1 \"game\" loaded",
                           "screen 0 \"Main\" shown: \"Hop Race\", \"player\", \"Language\", \"Music\", \"Sound\", \"No ads\", \"Tap to start\"",
                           "the player presses Main/StartButton at (540, 1520)",
                           "screen 1 \"Round\" shown: \"Level 1\", \"Round 1\", \"3\"", "racer 0 \"player\"",
                           "the player's country: DE",
                           "sound: sounds/lobby.ogg (loop)", "sound: sounds/count_three.ogg", "round on",
                           "analytics: StartLevel", "the player's level in the preference store: 0",
                           "language: English", "analytics: ads_banner_get", "analytics: ads_inter_loaded",
                           "ad: a 320x50 banner shows at the bottom of the screen",
                           "notification scheduled: \"\u0421ome back and complete the round!\" for "})
    EXPECT_NE(output.find(told), std::string::npos) << told << "\n" << output;
  // Four opponents join the player.
  int joined = 0;
  for (size_t at = output.find("joins"); at != std::string::npos; at = output.find("joins", at + 1)) ++joined;
  EXPECT_EQ(joined, 5) << output;

  // The quit saved the player's data; the analytics went to the JSON-lines file.
  EXPECT_NE(ReadFile(home.Dir() / "preferences.json").find("\"playerLevel\": 0"), std::string::npos);
  EXPECT_NE(ReadFile(home.Dir() / "analytics.jsonl").find("\"name\":\"StartLevel\""), std::string::npos);
  // Leaving the game scheduled the two reminders; the ad key never reaches the log.
  const std::string reminders = ReadFile(home.Dir() / "notifications.json");
  size_t pending = 0;
  for (size_t at = reminders.find("\"fireTime\""); at != std::string::npos; at = reminders.find("\"fireTime\"", at + 1)) ++pending;
  EXPECT_EQ(pending, 2u) << reminders;
  EXPECT_EQ(ReadFile(home.Dir() / "hoprace.log").find("0a1b2c3d"), std::string::npos);
}

TEST_F(PlayCommand, EveryShippedLanguageHasATextForEveryTerm) {
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary library(world, types, hop_test::DiskFiles(), ShippedContent());
  const auto* languages = library.FindAsset<sdk::LanguageSource>(sdk::LanguageSource::kContentPath);
  ASSERT_NE(languages, nullptr);
  ASSERT_GE(languages->_tables.size(), 2u);
  const sdk::LocalizationTable& first = *languages->_tables.front();
  for (const char* term : {"Level", "Round", "TapToStart", "Next", "Revive", "Skip", "Final", "NotificationTitle", "NotificationBody"})
    EXPECT_NE(first.Find(term), nullptr) << first.Path() << " lacks " << term;
  for (const auto& table : languages->_tables) {
    EXPECT_EQ(table->Texts().size(), first.Texts().size()) << table->Path();
    for (const auto& [term, text] : first.Texts()) EXPECT_NE(table->Find(term), nullptr) << table->Path() << " lacks " << term;
  }
  engine::MemoryPreferenceStore preferences;
  sdk::Localization l10n(*languages, preferences, world.Log(), "ru");
  EXPECT_EQ(l10n.CurrentLanguage(), "Russian");
  EXPECT_EQ(l10n.Translate("Level"), "Уровень");
}

TEST_F(PlayCommand, TheOpponentsHopOnTheirClocksOnceTheRoundIsOn) {
  // Ten seconds end within the first round, while all four opponents still race.
  ASSERT_EQ(Play(ShippedContent(), 10.0), 0) << output;
  const size_t roundOn = output.find("round on");
  ASSERT_NE(roundOn, std::string::npos) << output;
  // The last report of the lines: every opponent has left the start line by then.
  const std::string marker = "opponents on lines ";
  const size_t last = output.rfind(marker);
  ASSERT_NE(last, std::string::npos) << output;
  ASSERT_GT(last, roundOn) << output;
  std::istringstream lines(output.substr(last + marker.size(), output.find('\n', last) - last - marker.size()));
  int opponents = 0;
  for (std::string line; std::getline(lines, line, ',');) {
    ++opponents;
    EXPECT_GT(std::stoi(line), 0) << output;
  }
  EXPECT_EQ(opponents, 4) << output;
}

TEST_F(PlayCommand, ContentWithProblemsIsNamedAndNothingStarts) {
  content_test::TempPack broken;
  std::filesystem::copy(ShippedContent(), broken.Dir(), std::filesystem::copy_options::recursive);
  broken.Write("variables/max_players.json", R"({"type": "IntVariable", "fields": {"_value": "five"}})");

  EXPECT_EQ(Play(broken.Dir(), 5.0), 1);
  EXPECT_NE(output.find("variables/max_players.json: /fields/_value"), std::string::npos) << output;
  EXPECT_EQ(output.find("scene 0"), std::string::npos) << output;
  EXPECT_FALSE(std::filesystem::exists(home.Dir() / "preferences.json"));
}

}  // namespace
