// The dropdown at the canvas centre (pixels 390..690 across, 920..1000 down); its rows open
// below it, 80 units apart: row i at pixel y 1060 + 80 i.
#include "engine/ui/dropdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text_element.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::ui_test {
namespace {

// Drives a dropdown with three options through taps and direct calls, and checks its value, its
// caption, its list and the change events it sends. SetUp builds the widget and keeps pointers to
// its parts, and a listener collects each reported value in events, in order. The tests tap at
// fixed pixels, so the layout in the JSON and the tap positions have to change together.
class DropdownTest : public WidgetTest<int> {
 protected:
  void SetUp() override {
    // The list sits 200 units below the centre and the item 100 above the list's middle, so the
    // first row is at pixel y 960 + 200 - 100 = 1060.
    BuildWidget(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
      {"name": "Lang", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 80]}}, {"type": "Image"},
        {"type": "Dropdown", "fields": {"options": ["English", "Русский", "Deutsch"], "value": 0,
          "captionText": "#Lang/Caption:TextElement", "list": "#Lang/List", "item": "#Lang/List/Item:Button"}}],
        "children": [
          {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "TextElement", "fields": {"raycastTarget": false}}]},
          {"name": "List", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -200], "sizeDelta": [300, 300]}}],
            "children": [{"name": "Item", "components": [
              {"type": "RectTransform", "fields": {"anchoredPosition": [0, 100], "sizeDelta": [300, 80]}}, {"type": "Image"}, {"type": "Button"}],
              "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "TextElement"}]}]}]}]}]}})");
    dropdown = Part<Dropdown>("Lang");
    caption = Part<TextElement>("Lang/Caption");
    list = Part("Lang/List");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these pointers
    // without checking them.
    ASSERT_TRUE(dropdown && caption && list);
    dropdown->OnValueChanged().AddListener([this](int v) { events.push_back(v); });
  }

  Dropdown* dropdown = nullptr;
  TextElement* caption = nullptr;
  SceneObject* list = nullptr;
};

TEST_F(DropdownTest, OpensItsRowsAndChoosesTheOneTapped) {
  EXPECT_EQ(caption->Text(), "English");
  EXPECT_FALSE(list->ActiveSelf()) << "the list starts closed";
  ui.Tap({540, 960});
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_TRUE(list->ActiveSelf());
  std::vector<TextElement*> labels;
  list->GetComponentsInChildren(labels);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[1]->Text(), "Русский");
  // Row 2 is at 1060 + 2 * 80 = 1220; the tap at 1140 further down hits row 1.
  ui.Tap({540, 1220});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_FALSE(list->ActiveSelf());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(caption->Text(), "Deutsch");
  EXPECT_EQ(events, std::vector<int>{2});
  ui.Tap({540, 960});
  ui.Tap({540, 1140});
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(events, (std::vector<int>{2, 1}));
}

TEST_F(DropdownTest, APressOutsideOrOnItselfCloses) {
  ui.Tap({540, 960});
  ui.Tap({10, 10});
  EXPECT_FALSE(dropdown->IsExpanded());
  ui.Tap({540, 960});
  // The second tap on the dropdown itself closes the list again. Neither way of closing picks a
  // row, so no event is sent.
  ui.Tap({540, 960});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(events.empty());
}

TEST_F(DropdownTest, ValuesStayWithinTheOptions) {
  // With three options, 7 is clamped to the last index, 2. A shorter list then pulls the value
  // down to 0, and an empty one gives -1 with an empty caption.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->Value(), 2);
  dropdown->SetOptions({"One"});
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->Text(), "One");
  ui.Tap({540, 960});
  std::vector<TextElement*> labels;
  list->GetComponentsInChildren(labels);
  EXPECT_EQ(labels.size(), 1u) << "rows beyond the options are hidden";
  // The list is still open from the tap above when its options are taken away.
  dropdown->SetOptions({});
  EXPECT_EQ(dropdown->Value(), -1);
  EXPECT_EQ(caption->Text(), "");
  // Changes made from code notify listeners too, and they report the clamped value: 2, not the 7
  // that was asked for.
  EXPECT_EQ(events, (std::vector<int>{2, 0, -1}));
}

}  // namespace
}  // namespace engine::ui_test
