// A choice among designer-given options. A click opens its list: the list object is activated
// and holds one row per option, copies of the item row (the first made from the item itself),
// placed one under the other and captioned by their first text. A click on a row chooses that
// option and closes the list; a press anywhere outside the list closes it too. The caption text
// shows the chosen option; choosing another raises the value-changed event with its index.
#pragma once

#include <string>
#include <vector>

#include "engine/content/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button;
class SceneObject;
class TextGraphic;
class TypeRegistry;

class Dropdown : public Selectable {
 public:
  static void Register(TypeRegistry& types);

  const std::vector<std::string>& Options() const { return options_; }
  // Replaces the options; the value is kept within them.
  void SetOptions(std::vector<std::string> options);
  // The chosen option's index; -1 with no options.
  int Value() const { return value_; }
  // Chooses an option (clamped to the options) and raises value-changed when it changed.
  void SetValue(int value);
  Event<int>& OnValueChanged() { return onValueChanged_; }

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();
  // True when `object` is the open list or lies inside it.
  bool HoldsInList(const SceneObject& object) const;

  void OnCreated() override;
  void OnDisabled() override;
  void OnPointerClick() override;

 private:
  void ShowCaption();
  Button* Row(size_t index);

  std::vector<std::string> options_;
  int value_ = 0;
  Handle<TextGraphic> captionText_;
  Handle<SceneObject> list_;
  Handle<Button> item_;
  Event<int> onValueChanged_;
  std::vector<Handle<Button>> rows_;
  bool expanded_ = false;
};

}  // namespace engine
