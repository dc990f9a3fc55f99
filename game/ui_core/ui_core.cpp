/*
 * Runs a stack of screens: ShowScreen hides the top and pushes a screen, Back pops the top and
 * shows the one below, Hide empties the stack, and ResetStack empties it and starts again from one
 * screen. Screens are addressed by id, their index in _screens, which Init hands out, so Init has
 * to come before any use of an id. ShowScreen and Back also update the group panels through
 * CheckGroup and end by raising _onShowScreen with the new top's id; Hide hides the active panels
 * itself and raises nothing.
 */
#include "game/ui_core/ui_core.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ui_core/screen_group_element.h"
#include "game/ui_core/ui_screen.h"

namespace UIC {

namespace {
constexpr std::string_view kPrefix = "<color=green>UIC:</color> ";
}

void UICore::Register(engine::TypeRegistry& types) {
  types.Add<UICore>("UICore", "UIC")
      .Field("_defaultScreen", &UICore::_defaultScreen, "shown at start and by ResetStack; screen 0 when not set")
      .Field("_screens", &UICore::_screens, "the core's screens; a screen's index here is its id")
      .Field("_groupElements", &UICore::_groupElements, "panels shown while one of their screens is on top")
      .Field("_onShowScreen", &UICore::_onShowScreen, "raised with the id of the screen that has just become the top")
      .Method("ShowScreen", static_cast<void (UICore::*)(int)>(&UICore::ShowScreen))
      .Method("Back", &UICore::Back)
      .Method("Hide", &UICore::Hide)
      .Method("ResetStack", static_cast<void (UICore::*)()>(&UICore::ResetStack));
}

void UICore::UICWarinigMessage(engine::World& world, std::string_view message) {
  world.Log().Warning(std::string(kPrefix) + std::string(message));
}

void UICore::UICWarinigMessage(engine::World& world, std::string_view message, const engine::SceneObject& go) {
  world.Log().Warning(std::string(kPrefix) + std::string(message), go.Name());
}

void UICore::UICMessage(engine::World& world, std::string_view message) { UICWarinigMessage(world, message); }

int UICore::_defaultScreenId() const {
  const UIScreen* screen = _defaultScreen.Lock();
  return screen ? screen->Id() : 0;
}

UIScreen* UICore::CurrentScreen() const { return _screenStack.empty() ? nullptr : _screenStack.back().Lock(); }

UIScreen* UICore::PrevScreen() const {
  // With screens 4, 1, 7 on the stack, 7 being the top, this gives 1. A shorter stack has nothing
  // below the top, and the default screen stands in.
  if (_screenStack.size() >= 2) return _screenStack[_screenStack.size() - 2].Lock();
  const int id = _defaultScreenId();
  // The default id is 0 even when _screens is empty, so it needs the range check too.
  if (id < 0 || id >= static_cast<int>(_screens.size())) return nullptr;
  return _screens[static_cast<size_t>(id)].Lock();
}

void UICore::OnCreated() { Init(); }

void UICore::Start() { ShowScreen(_defaultScreenId()); }

void UICore::Init() {
  _screenStack.clear();
  for (size_t i = 0; i < _screens.size(); ++i)
    if (UIScreen* screen = _screens[i].Lock()) screen->Init(*this, static_cast<int>(i));
  // After the screens: the elements collect the ids the screens have just been given.
  for (size_t i = 0; i < _groupElements.size(); ++i)
    if (ScreenGroupElement* element = _groupElements[i].Lock()) element->Init(*this);
}

void UICore::ShowScreen(int screenID) {
  // The id of an unset destination; unlike other ids out of range it is ignored without a warning.
  if (screenID == -1) return;
  if (screenID < 0 || screenID >= static_cast<int>(_screens.size())) {
    UICWarinigMessage(World(),
                      "ShowScreen(" + std::to_string(screenID) + ") ignored: the core has no screen with that id (" +
                          std::to_string(_screens.size()) + " screens)",
                      Object());
    return;
  }
  UIScreen* screen = _screens[static_cast<size_t>(screenID)].Lock();
  if (!screen) {
    UICWarinigMessage(World(), "ShowScreen(" + std::to_string(screenID) + ") ignored: that screen is not set", Object());
    return;
  }
  // Stays -1 when the stack is empty, so CheckGroup gets no real screen as the one being left.
  int previous = -1;
  if (UIScreen* top = CurrentScreen()) {
    // Showing the current top again changes nothing: no second entry, no hide and show, no event.
    if (top->Id() == screenID) return;
    top->Hide();
    previous = top->Id();
  }
  CheckGroup(previous, screenID);
  // No check for the screen further down: each occurrence is one step back.
  _screenStack.push_back(*screen);
  // Pushed before it is shown, so code run by Show or by the event already finds this screen as
  // CurrentScreen.
  screen->Show();
  _onShowScreen.Invoke(screenID);
}

// Goes by id alone, so the screen has to be one of this core's: one with id 2 from elsewhere would
// bring up this core's own screen 2.
void UICore::ShowScreen(UIScreen& screen) { ShowScreen(screen.Id()); }

void UICore::Back() {
  // The last screen is never popped here; only Hide, or ResetStack through it, empties the stack.
  if (_screenStack.size() < 2) return;
  UIScreen& top = _screenStack.back().Get();
  UIScreen& below = _screenStack[_screenStack.size() - 2].Get();
  // Unlike ShowScreen, the group update comes before the top is hidden.
  CheckGroup(top.Id(), below.Id());
  top.Hide();
  _screenStack.pop_back();
  UIScreen& revealed = _screenStack.back().Get();
  revealed.Show();
  _onShowScreen.Invoke(revealed.Id());
}

void UICore::Hide() {
  // Screens below the top were hidden when covered; they are hidden again.
  for (size_t i = 0; i < _screenStack.size(); ++i)
    if (UIScreen* screen = _screenStack[i].Lock()) screen->Hide();
  // CheckGroup needs a new screen to compare with and there is none here, so the active panels are
  // hidden directly.
  for (size_t i = 0; i < _groupElements.size(); ++i)
    if (ScreenGroupElement* element = _groupElements[i].Lock(); element && element->Active()) element->Hide();
  // Cleared last, as the loop above still needs the entries.
  _screenStack.clear();
}

void UICore::ResetStack() {
  // Empties the stack first; otherwise ShowScreen would return early when the default screen is
  // already the top.
  Hide();
  ShowScreen(_defaultScreenId());
}

void UICore::ResetStack(UIScreen* screen) {
  Hide();
  if (screen) {
    ShowScreen(*screen);
    return;
  }
  // A null screen still resets: after the warning the default screen is shown, as in the form
  // without argument.
  UICWarinigMessage(World(), "ResetStack(Null), maybe you should use ResetStack() instead?");
  ShowScreen(_defaultScreenId());
}

// For a panel that depends on screens 1 and 2: going from 1 to 2 leaves it up, from 2 to 3 hides
// it, and from 3 to 1 shows it again.
void UICore::CheckGroup(int prevScreen, int newScreen) {
  for (size_t i = 0; i < _groupElements.size(); ++i) {
    ScreenGroupElement* element = _groupElements[i].Lock();
    if (!element) continue;
    const auto& dependent = element->DependentElements;
    // The new screen decides first, so a panel shared by both screens is not hidden and shown
    // again in between.
    if (dependent.contains(newScreen)) {
      if (!element->Active()) element->Show();
    } else if (element->Active()) {
      element->Hide();
    } else if (dependent.contains(prevScreen)) {
      // A panel that is not active still gets a Hide when the screen being left is one of its own.
      element->Hide();
    }
  }
}

}  // namespace UIC
