// Editing through taps and typed text, as the front end queues them. The field is 400x80 at the
// canvas centre: pixels 340..740 across, 920..1000 down.
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_element.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

// The base fixture supplies the world and the `events` list. The three listeners write to that one
// list, so a test checks both which events fired and in what order.
class InputFieldTest : public WidgetTest<std::string> {
 protected:
  void SetUp() override {
    // Both texts are no raycast targets, so a tap at the centre lands on the field's Image instead
    // of a text lying over it. The Play button sits 300 below the centre, which puts its middle at
    // pixel (540, 1260).
    BuildWidget(std::string(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
      "children": [
        {"name": "Name", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 80]}}, {"type": "Image"},
          {"type": "InputField", "fields": {"text": "Bob", "characterLimit": 5,
            "textComponent": "#Name/Text:TextElement", "placeholder": "#Name/Hint:TextElement"}}],
          "children": [
            {"name": "Text", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
              {"type": "TextElement", "fields": {"raycastTarget": false}}]},
            {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "TextElement", "fields": {"text": "Your name", "raycastTarget": false}}]}]},
        {"name": "Play", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [200, 100]}},
          {"type": "Image"}, {"type": "Button"}]}]}})"));
    field = Part<InputField>("Name");
    shown = Part<TextElement>("Name/Text");
    hint = Part<TextElement>("Name/Hint");
    // A fatal failure in SetUp keeps the test body from running, so the tests may use these
    // pointers unchecked.
    ASSERT_TRUE(field && shown && hint);
    field->OnValueChanged().AddListener([this](std::string t) { events.push_back("changed " + t); });
    field->OnEndEdit().AddListener([this](std::string t) { events.push_back("end " + t); });
    field->OnSubmit().AddListener([this](std::string t) { events.push_back("submit " + t); });
  }

  // Plays one frame of keyboard input: backspaces are queued first, then the text, then the
  // submit, and a single Tick handles them together. Type("by", 0, true) therefore submits the
  // text with "by" already in it.
  void Type(std::string_view text, int backspaces = 0, bool submit = false) {
    InputState& input = ui.world.Input();
    for (int i = 0; i < backspaces; ++i) input.QueueBackspace();
    input.QueueText(text);
    if (submit) input.QueueSubmit();
    ui.world.Tick(kStep);
  }

  InputField* field = nullptr;
  TextElement* shown = nullptr;
  TextElement* hint = nullptr;
};

TEST_F(InputFieldTest, ShowsItsTextOrThePlaceholder) {
  EXPECT_EQ(field->Text(), "Bob");
  EXPECT_EQ(shown->Text(), "Bob");
  EXPECT_FALSE(hint->Enabled());
  field->SetText("");
  // The placeholder shows exactly while the text is empty, and a change made from code raises the
  // event as typing does.
  EXPECT_TRUE(hint->Enabled());
  EXPECT_EQ(events, std::vector<std::string>{"changed "});
  field->SetText("");
  EXPECT_EQ(events.size(), 1u) << "no change, no event";
}

TEST_F(InputFieldTest, TypingWhileFocusedEditsAtTheCaret) {
  Type("x");
  EXPECT_EQ(field->Text(), "Bob") << "typing before a tap on the field goes nowhere";
  ui.Tap({540, 960});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(UISystem::Of(ui.world).FocusedField(), field);
  // The tap puts the caret behind the last character of "Bob".
  EXPECT_EQ(field->CaretPosition(), 3);
  Type("ё");
  // Two backspaces in one frame take "Bobё" to "Bo" and raise one event. Each removes a whole
  // character, although ё is two bytes in UTF-8.
  Type("", 2);
  // The newline and the tab are dropped; the Ж beside them is still inserted.
  Type("Ж\n\t");
  EXPECT_EQ(field->Text(), "BoЖ");
  EXPECT_EQ(shown->Text(), "BoЖ");
  EXPECT_EQ(field->CaretPosition(), 3);
  EXPECT_EQ(events, (std::vector<std::string>{"changed Bobё", "changed Bo", "changed BoЖ"}));
  field->SetCaretPosition(0);
  // Inserted at the front, so the caret goes from 0 to 2: it counts characters, not bytes. The
  // text now has exactly the five characters the limit allows.
  Type("Дa");
  EXPECT_EQ(field->Text(), "ДaBoЖ");
  EXPECT_EQ(field->CaretPosition(), 2);
}

TEST_F(InputFieldTest, StopsAtTheCharacterLimit) {
  ui.Tap({540, 960});
  // Three characters are there already, so two of the six fit and the rest are cut off. The typing
  // is not refused as a whole.
  Type("Никита");
  EXPECT_EQ(field->Text(), "BobНи");
  // Nothing fits, so the text stays as it is and no second event comes.
  Type("!");
  EXPECT_EQ(field->Text(), "BobНи");
  EXPECT_EQ(events, (std::vector<std::string>{"changed BobНи"}));
  field->SetText("Александр");
  EXPECT_EQ(field->Text(), "Алекс");
  // Lowering the limit cuts the text already in the field, not just later input.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->Text(), "Ал");
}

TEST_F(InputFieldTest, SubmitAndTappingElsewhereEndTheEdit) {
  ui.Tap({540, 960});
  Type("by", 0, true);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(UISystem::Of(ui.world).FocusedField(), nullptr);
  // The listeners hear of the change first, then the submit, and the end of the edit last.
  EXPECT_EQ(events, (std::vector<std::string>{"changed Bobby", "submit Bobby", "end Bobby"}));

  events.clear();
  ui.Tap({540, 960});
  ui.Tap({540, 960});  // on the field again: still editing
  EXPECT_TRUE(field->IsFocused());
  ui.Tap({540, 1260});  // the button
  EXPECT_FALSE(field->IsFocused());
  ui.Tap({540, 960});
  ui.Tap({10, 10});  // empty screen
  EXPECT_FALSE(field->IsFocused());
  Part("Name")->SetActive(true);
  ui.Tap({540, 960});
  Part("Name")->SetActive(false);
  // One end for each way of losing focus: tapping the button, tapping empty screen and
  // deactivating the object. The repeated tap on the field adds none, and an edit ends with its
  // event even when nothing was typed.
  EXPECT_EQ(events, (std::vector<std::string>{"end Bobby", "end Bobby", "end Bobby"}));
}

TEST_F(InputFieldTest, ANonInteractableFieldCannotBeEdited) {
  field->SetInteractable(false);
  ui.Tap({540, 960});
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace engine::ui_test
