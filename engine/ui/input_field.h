// A one-line text entry of the text package. A click on it starts editing (the front end shows
// its keyboard while UISystem::FocusedField() is set): typed text goes in at the caret, up to
// the character limit, backspaces remove the character before the caret, and every change
// raises the value-changed event. Submit (the Enter key) raises the submit event and ends the
// edit; a press anywhere else ends it too. Ending raises the end-edit event. The text shows in
// the text component, the placeholder while the text is empty; the caret blinks in the text
// component while editing. Characters are Unicode code points (UTF-8 in the text); line breaks
// and other control characters typed are dropped.
#pragma once

#include <string>

#include "engine/content/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class InputState;
class TextGraphic;
class TypeRegistry;

class InputField : public Selectable {
 public:
  static void Register(TypeRegistry& types);

  const std::string& Text() const { return text_; }
  // Sets the text (cut to the character limit), puts the caret at its end and raises the
  // value-changed event when the text changed.
  void SetText(std::string text);
  // 0: no limit.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  TextGraphic* TextComponent() const { return textComponent_.Lock(); }
  Graphic* Placeholder() const { return placeholder_.Lock(); }

  // The caret, in characters from the start of the text.
  int CaretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  bool IsFocused() const { return focused_; }
  // Starts editing, caret at the end; ends editing (raising end-edit) when it was.
  void Focus();
  void EndEdit();

  Event<std::string>& OnValueChanged() { return onValueChanged_; }
  Event<std::string>& OnEndEdit() { return onEndEdit_; }
  Event<std::string>& OnSubmit() { return onSubmit_; }

  // Typing of this frame while focused; called by the UI system.
  void TakeKeyboard(const InputState& input);
  // When the caret was last moved or editing began, in real time: the blink starts there.
  double CaretMovedAt() const { return caretMovedAt_; }

  void OnCreated() override;
  void OnDisabled() override;
  void OnPointerClick() override;

 private:
  void Show();
  void Changed();
  void MovedCaret();

  std::string text_;
  int characterLimit_ = 0;
  Handle<TextGraphic> textComponent_;
  Handle<Graphic> placeholder_;
  Event<std::string> onValueChanged_;
  Event<std::string> onEndEdit_;
  Event<std::string> onSubmit_;
  int caret_ = 0;
  bool focused_ = false;
  double caretMovedAt_ = 0.0;
};

}  // namespace engine
