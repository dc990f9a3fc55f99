/*
 * Edits a UTF-8 string at a caret that counts characters, converting to byte offsets wherever the
 * string is cut or changed. Focus and EndEdit keep the focused flag in step with the UI system,
 * and TakeKeyboard applies a frame's typing in between. Changes of the text refresh the shown
 * graphics before listeners hear of them.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::Register(TypeRegistry& types) {
  types.Add<InputField>("InputField", "Engine.UI")
      .Base<Selectable>()
      .Field("text", &InputField::text_, "the text entered")
      .Field("characterLimit", &InputField::characterLimit_, "most characters it takes; 0: no limit", 0, 1 << 20)
      .Field("textComponent", &InputField::textComponent_, "the text that shows what is entered")
      .Field("placeholder", &InputField::placeholder_, "the graphic shown while nothing is entered")
      .Field("onValueChanged", &InputField::onValueChanged_, "raised with the text at every change")
      .Field("onEndEdit", &InputField::onEndEdit_, "raised with the text when editing ends")
      .Field("onSubmit", &InputField::onSubmit_, "raised with the text when it is submitted (Enter)")
      .Method("SetText", &InputField::SetText);
}

namespace {

// `text` cut to its first `limit` characters (0: no limit).
void Limit(std::string& text, int limit) {
  // The limit counts characters but resize takes bytes: "née" cut to 2 characters keeps 3 bytes.
  if (limit > 0) text.resize(utf8::OffsetOf(text, static_cast<size_t>(limit)));
}

}  // namespace

void InputField::OnCreated() {
  Limit(text_, characterLimit_);
  caret_ = static_cast<int>(utf8::Count(text_));
  Show();
}

void InputField::OnDisabled() {
  if (focused_) EndEdit();
}

void InputField::SetText(std::string text) {
  Limit(text, characterLimit_);
  const bool changed = text != text_;
  text_ = std::move(text);
  caret_ = static_cast<int>(utf8::Count(text_));
  MovedCaret();
  // Comes last, so listeners find the new text and caret in place.
  if (changed) Changed();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  std::string text = text_;
  Limit(text, characterLimit_);
  // Goes through SetText only when something was cut; otherwise the caret stays where it was.
  if (text != text_) SetText(std::move(text));
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(utf8::Count(text_)));
  MovedCaret();
}

void InputField::Focus() {
  // A click during editing stops here and does not send the caret to the end.
  if (focused_) return;
  focused_ = true;
  caret_ = static_cast<int>(utf8::Count(text_));
  MovedCaret();
  UISystem::Of(World()).SetFocus(this);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the calls below, so an EndEdit made from within them returns at once and the
  // event is not raised twice.
  focused_ = false;
  UISystem& ui = UISystem::Of(World());
  if (ui.FocusedField() == this) ui.SetFocus(nullptr);
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick() {
  if (Interactable()) Focus();
}

// Backspaces are applied before the typed text: "ab" with one backspace and a "c" becomes "ac".
void InputField::TakeKeyboard(const InputState& input) {
  bool changed = false;
  for (int i = 0; i < input.BackspacesTyped() && caret_ > 0; ++i) {
    const size_t end = utf8::OffsetOf(text_, static_cast<size_t>(caret_));
    const size_t start = utf8::PreviousOffset(text_, end);
    // Erases a whole character: in "né" with the caret at 2, bytes 1 and 2 go together.
    text_.erase(start, end - start);
    --caret_;
    changed = true;
  }
  const std::string& typed = input.TextTyped();
  size_t length = 0;
  for (size_t at = 0; at < typed.size(); at += length) {
    const char32_t c = utf8::Decode(typed, at, length);
    if (c < 0x20 || c == 0x7F) continue;
    // At the limit, the rest of the frame's typing is dropped.
    if (characterLimit_ > 0 && utf8::Count(text_) >= static_cast<size_t>(characterLimit_)) break;
    std::string encoded;
    utf8::Append(encoded, c);
    text_.insert(utf8::OffsetOf(text_, static_cast<size_t>(caret_)), encoded);
    ++caret_;
    changed = true;
  }
  // One event covers the whole frame, however many characters came in.
  if (changed) {
    MovedCaret();
    Changed();
  }
  // Focus is tested again because a value-changed listener may have ended the edit.
  if (input.SubmitTyped() && focused_) {
    onSubmit_.Invoke(text_);
    EndEdit();
  }
}

void InputField::Changed() {
  Show();
  onValueChanged_.Invoke(text_);
}

void InputField::Show() {
  if (TextGraphic* shown = textComponent_.Lock()) shown->SetText(text_);
  if (Graphic* placeholder = placeholder_.Lock()) placeholder->SetEnabled(text_.empty());
}

// Uses real time, the clock that CaretMovedAt promises for the blink.
void InputField::MovedCaret() { caretMovedAt_ = World().Time().RealTime(); }

}  // namespace engine
