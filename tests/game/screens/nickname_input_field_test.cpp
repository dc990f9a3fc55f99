// The main screen's nickname field on tests/fixtures/screens_game: it opens with the stored
// nickname, every keystroke, end of editing and submit writes the field's text to the nickname
// variable, and the player data service stores it when the game quits.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_state.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/input_field.h"
#include "game/screens/main/nickname_input_field.h"
#include "game/core/variables/string_variable.h"
#include "game/services/preference_keys.h"
#include "tests/game/screens/screens_game.h"

namespace {

using GameLogic::Services::PreferenceKeys::PlayerName;
using screens_test::ScreensGame;

class NicknameField : public ::testing::Test {
 protected:
  // The preference is written before StartUp, so the name is already stored when the game opens
  // its main screen.
  void StartWithStoredName(const std::string& name) {
    game.world.Preferences().SetString(PlayerName, name);
    game.StartUp();
  }
  engine::InputField& Field() { return *game.Find("Main/Nickname").GetComponent<engine::InputField>(); }
  std::string Nickname() { return game.Asset<GameCore::Variables::StringVariable>("variables/nickname").Value(); }
  // Queues the backspaces first, then the text, then the submit, and runs one frame so that the
  // field has taken them all in before a test looks at it. The tests focus the field with a press
  // beforehand.
  void Type(const std::string& text, int backspaces, bool submit) {
    engine::InputState& input = game.world.Input();
    for (int i = 0; i < backspaces; ++i) input.QueueBackspace();
    input.QueueText(text);
    if (submit) input.QueueSubmit();
    game.Frames(1);
  }

  ScreensGame game;
};

TEST_F(NicknameField, OpensWithTheStoredNickname) {
  StartWithStoredName("Ada");
  EXPECT_EQ(Field().Text(), "Ada");
  EXPECT_EQ(game.Text("Main/Nickname/Text"), "Ada");
  EXPECT_EQ(Nickname(), "Ada");
}

TEST_F(NicknameField, EveryEditWritesWhatTheFieldShowsAndTheQuitStoresIt) {
  StartWithStoredName("Ada");
  game.Press("Main/Nickname");
  ASSERT_TRUE(Field().IsFocused());
  struct Edit {
    const char* what;
    std::string typed;
    int backspaces;
    bool submit;
    std::string shown;
  };
  // The edits build on one another, so their order matters: "Ada" plus "m" gives "Adam", one
  // backspace gives "Ada" again, three more empty the field, and "Зоя" is typed into the empty
  // field.
  const Edit edits[] = {
      {"a keystroke", "m", 0, false, "Adam"},
      {"a backspace", "", 1, false, "Ada"},
      {"clearing the field", "", 3, false, ""},
      {"Cyrillic letters, then Enter", "Зоя", 0, true, "Зоя"},
  };
  for (const Edit& edit : edits) {
    Type(edit.typed, edit.backspaces, edit.submit);
    EXPECT_EQ(Field().Text(), edit.shown) << edit.what;
    EXPECT_EQ(Nickname(), edit.shown) << edit.what;
  }
  // The last edit submitted, and that took the focus away.
  EXPECT_FALSE(Field().IsFocused());
  game.world.SendApplicationQuit();
  EXPECT_EQ(game.world.Preferences().GetString(PlayerName), "Зоя");
}

// Each end of an edit writes the text again, even when nothing was typed since.
TEST_F(NicknameField, SubmitAndAPressElsewhereBothWriteTheFieldsText) {
  StartWithStoredName("Ada");
  for (const bool submit : {true, false}) {
    game.Press("Main/Nickname");
    ASSERT_TRUE(Field().IsFocused());
    // The variable is made to differ from the field's text. Without this it would hold "Ada"
    // already, and the check below would pass even if the end of editing wrote nothing.
    game.Asset<GameCore::Variables::StringVariable>("variables/nickname").SetValue("changed elsewhere");
    // No text and no backspaces: the submit alone has to cause the write.
    if (submit) Type("", 0, true);
    else game.Press("Main/MusicButton");
    EXPECT_FALSE(Field().IsFocused()) << submit;
    EXPECT_EQ(Nickname(), "Ada") << (submit ? "submit" : "a press elsewhere");
  }
}

TEST_F(NicknameField, AStoredNameLongerThanTheFieldTakesIsKeptAsTheFieldShowsIt) {
  StartWithStoredName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // Of the 26 stored letters the field keeps the first 20, A to T, and the variable must hold the
  // same cut name, not the stored one.
  EXPECT_EQ(Field().Text(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(Nickname(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(NicknameField, EditsAfterTheFieldsExtensionIsGoneWriteNothing) {
  StartWithStoredName("Ada");
  // The extension sits on the "Main" object, not on the field's own, so the field itself survives
  // and can still be focused and edited. The frame that follows lets the removal finish before the
  // press.
  game.world.Destroy(*game.Find("Main").GetComponent<UILogic::MainScreen::NicknameInputField>());
  game.Frames(1);
  game.Press("Main/Nickname");
  ASSERT_TRUE(Field().IsFocused());
  Type("m", 0, true);
  EXPECT_EQ(Field().Text(), "Adam");
  // The field went on to "Adam" while the variable kept "Ada": no other object carries edits from
  // one to the other.
  EXPECT_EQ(Nickname(), "Ada");
}

}  // namespace
