/*
 * Keeps an index into a list of options and presents it as a caption and clickable rows. A click
 * toggles Show and Hide; Show gets its rows from Row, which makes them on demand and wires each
 * back to SetValue and Hide. Rows once made are kept and switched on or off as the options change.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/content/content_library.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Dropdown::Register(TypeRegistry& types) {
  types.Add<Dropdown>("Dropdown", "Engine.UI")
      .Base<Selectable>()
      .Field("options", &Dropdown::options_, "the options' captions, in list order")
      .Field("value", &Dropdown::value_, "the index of the option chosen at start")
      .Field("captionText", &Dropdown::captionText_, "the text that shows the chosen option")
      .Field("list", &Dropdown::list_, "the object that holds the rows, inactive while closed")
      .Field("item", &Dropdown::item_, "the row button inside the list, copied for each option")
      .Field("onValueChanged", &Dropdown::onValueChanged_, "raised with the index of the option chosen")
      .Method("SetValue", &Dropdown::SetValue)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
}

void Dropdown::OnCreated() {
  // A stored index outside the options is pulled in without raising the event: with 3 options, 7
  // becomes 2.
  value_ = options_.empty() ? -1 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  if (SceneObject* list = list_.Lock()) list->SetActive(false);
  ShowCaption();
}

void Dropdown::OnDisabled() { Hide(); }

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  const int before = value_;
  value_ = options_.empty() ? -1 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  ShowCaption();
  if (expanded_) Show();
  // Raised last, when caption and rows are up to date, and only if the index moved: cutting the
  // list to 3 options while 4 is chosen raises 2.
  if (value_ != before) onValueChanged_.Invoke(value_);
}

void Dropdown::SetValue(int value) {
  const int clamped = options_.empty() ? -1 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  ShowCaption();
  onValueChanged_.Invoke(value_);
}

void Dropdown::ShowCaption() {
  if (TextGraphic* caption = captionText_.Lock()) caption->SetText(value_ >= 0 ? options_[value_] : std::string());
}

void Dropdown::OnPointerClick() {
  if (!Interactable()) return;
  if (expanded_) Hide();
  else Show();
}

// Needs indices in rising order from 0, as Show gives them: a new row is appended to rows_, and
// its listener keeps the index it was made for.
Button* Dropdown::Row(size_t index) {
  if (index < rows_.size()) return rows_[index].Lock();
  Button* item = item_.Lock();
  if (!item) return nullptr;
  Button* row = item;
  if (index > 0) {
    ContentLibrary* content = World().Content();
    if (!content) return nullptr;
    SceneObject& copy = content->Copy(item->Object(), item->GetTransform().Parent());
    row = copy.GetComponent<Button>();
  }
  rows_.push_back(row);
  const int chosen = static_cast<int>(index);
  row->OnClick().AddListener([this, chosen] {
    SetValue(chosen);
    Hide();
  });
  return row;
}

void Dropdown::Show() {
  SceneObject* list = list_.Lock();
  Button* item = item_.Lock();
  if (!list || !item) return;
  list->SetActive(true);
  const RectTransform* itemRect = item->Object().GetComponent<RectTransform>();
  const Vec2 first = itemRect ? itemRect->AnchoredPosition() : Vec2(0.0f);
  const float height = itemRect ? itemRect->Height() : 0.0f;
  // Running to the larger count also reaches spare rows: with 5 rows made and 3 options, rows 3
  // and 4 are deactivated.
  for (size_t i = 0; i < std::max(options_.size(), rows_.size()); ++i) {
    Button* row = Row(i);
    if (!row) break;
    row->Object().SetActive(i < options_.size());
    if (i >= options_.size()) continue;
    // With the item at y -5 and height 30, row 2 goes to -65. Row 0 is the item itself and gets
    // its own position back, so repeated calls do not drift.
    if (RectTransform* rect = row->Object().GetComponent<RectTransform>())
      rect->SetAnchoredPosition(first - Vec2(0.0f, height * static_cast<float>(i)));
    if (TextGraphic* caption = row->Object().GetComponentInChildren<TextGraphic>()) caption->SetText(options_[i]);
  }
  expanded_ = true;
  UISystem::Of(World()).SetOpenDropdown(this);
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  if (SceneObject* list = list_.Lock()) list->SetActive(false);
  UISystem& ui = UISystem::Of(World());
  // If another dropdown has become the open one, its entry must survive this one closing.
  if (ui.OpenDropdown() == this) ui.SetOpenDropdown(nullptr);
}

bool Dropdown::HoldsInList(const SceneObject& object) const {
  const SceneObject* list = list_.Lock();
  if (!list) return false;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (&t->Object() == list) return true;
  return false;
}

}  // namespace engine
