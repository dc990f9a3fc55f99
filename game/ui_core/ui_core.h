// A screen core: the designer's array of screens (a screen's index is its id), a stack of the
// screens shown (the last entry is the current screen) and group elements, panels off the
// stack shown while one of their screens is on top. A scene may hold several cores, each
// with its own stack. The core initialises its screens when it is created and shows its
// default screen at start.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ui_core/int_event.h"

namespace engine {
class TypeRegistry;
class World;
class SceneObject;
}  // namespace engine

namespace UIC {

class UIScreen;
class ScreenGroupElement;

class UICore : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // "<color=green>UIC:</color> " and `message`, as a warning; `go` names the line's object.
  static void UICWarinigMessage(engine::World& world, std::string_view message);
  static void UICWarinigMessage(engine::World& world, std::string_view message, const engine::SceneObject& go);
  static void UICMessage(engine::World& world, std::string_view message);

  // The default screen's id, 0 when none is set.
  int _defaultScreenId() const;
  // The top of the stack; nullptr when the stack is empty.
  UIScreen* CurrentScreen() const;
  // The screen below the top, or with fewer than two the default screen; nullptr when there
  // is no such screen.
  UIScreen* PrevScreen() const;
  IntEvent& OnShowScreen() { return _onShowScreen; }
  const std::vector<engine::Handle<UIScreen>>& ScreenStack() const { return _screenStack; }

  // Builds the stack and initialises the screens, then the group elements.
  void Init();
  // Hides the top, pushes the screen with that id and shows it; -1 and the top's own id change
  // nothing. An id outside the screens is ignored with a warning.
  void ShowScreen(int screenID);
  void ShowScreen(UIScreen& screen);
  // Pops the top and shows the screen below it; nothing with fewer than two on the stack.
  void Back();
  // Hides every stacked screen and every active group element and empties the stack.
  void Hide();
  // Hide(), then the default screen (screen 0 when none is set).
  void ResetStack();
  // Hide(), then `screen`; without one, a warning and the default screen.
  void ResetStack(UIScreen* screen);
  // Shows or hides the group elements for a change of top screen.
  void CheckGroup(int prevScreen, int newScreen);

  void OnCreated() override;
  void Start() override;

 private:
  engine::Handle<UIScreen> _defaultScreen;
  std::vector<engine::Handle<UIScreen>> _screens;
  std::vector<engine::Handle<ScreenGroupElement>> _groupElements;
  IntEvent _onShowScreen;
  std::vector<engine::Handle<UIScreen>> _screenStack;
};

}  // namespace UIC
