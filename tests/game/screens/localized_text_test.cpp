// A fixed caption on tests/fixtures/screens_game: it follows the language while it is enabled,
// catches up when it is enabled again, and names itself when its object has no text element.
#include "game/screens/localized_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/screens/screens_game.h"

namespace {

using screens_test::ScreensGame;

TEST(LocalizedText, FollowsTheLanguageWhileEnabledAndCatchesUpWhenEnabledAgain) {
  ScreensGame game;
  game.StartUp();
  auto& caption = *game.Find("Main/StartButton/Caption").GetComponent<UILogic::LocalizedText>();
  caption.SetEnabled(false);
  ASSERT_TRUE(game.localization->SetCurrentLanguage("Russian"));
  EXPECT_EQ(game.Text("Main/StartButton/Caption"), "Tap to start") << "a disabled caption stands still";
  EXPECT_EQ(game.Text("Main/LanguageButton/Caption"), "Язык");
  caption.SetEnabled(true);
  EXPECT_EQ(game.Text("Main/StartButton/Caption"), "Нажмите, чтобы начать");
}

TEST(LocalizedText, OnAnObjectWithoutTextElementNamesItself) {
  ScreensGame game;
  game.StartUp();
  game.Find("Main/StartButton").AddComponent<UILogic::LocalizedText>();
  const std::string fault = "LocalizedText on 'UI/Main/StartButton': the object has no TextElement";
  auto& entries = game.log->entries;
  const auto told = std::find_if(entries.begin(), entries.end(), [&](const engine::LogEntry& entry) {
    return entry.level == engine::LogLevel::Error && entry.text.find(fault) != std::string::npos;
  });
  ASSERT_NE(told, entries.end()) << fault;
  entries.erase(told);
}

}  // namespace
