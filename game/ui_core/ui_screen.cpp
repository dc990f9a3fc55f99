/*
 * Takes one screen through binding, showing, refreshing and hiding. Show makes the screen visible
 * first and then runs its extensions and event; Hide goes the other way and takes visibility away
 * last. Visibility belongs to the switchers: the screen starts the first one of a chain, and Next
 * finds the one after a given position. Both chains share a single lock, which names the switcher
 * to stop before a new change of visibility begins.
 */
#include "game/ui_core/ui_screen.h"

#include <algorithm>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ui_core/screen_logic_extension.h"
#include "game/ui_core/screen_switchers/a_screen_switcher.h"
#include "game/ui_core/ui_core.h"

namespace UIC {

void UIScreen::Register(engine::TypeRegistry& types) {
  types.Add<UIScreen>("UIScreen", "UIC")
      .Field("_showSwitchersChain", &UIScreen::_showSwitchersChain,
             "switchers run in order when the screen is shown; without any, showing activates the screen's object")
      .Field("_hideSwitchersChain", &UIScreen::_hideSwitchersChain,
             "switchers run in order when the screen is hidden; without any, the show chain's first switcher hides it")
      .Field("_extensions", &UIScreen::_extensions, "what the screen does when shown, hidden or updated, in order")
      .Field("_onShow", &UIScreen::_onShow, "raised while the screen is shown")
      .Field("_onHide", &UIScreen::_onHide, "raised while the screen is hidden")
      .Method("ShowSelf", &UIScreen::ShowSelf)
      .Method("UpdateUI", &UIScreen::UpdateUI);
}

// The id is stored before binding, so extensions and switchers can already read it from their own
// Init.
void UIScreen::Init(UICore& core, int id) {
  _id = id;
  Init(core);
}

void UIScreen::Init(UICore& core) {
  // Set ahead of the loops so that Core() already answers inside an extension's Init.
  _core = core;
  for (size_t i = 0; i < _extensions.size(); ++i)
    if (ScreenLogicExtension* ext = ExtensionOrLog(i)) ext->Init(*this);
  InitChain(_showSwitchersChain);
  InitChain(_hideSwitchersChain);
}

void UIScreen::Show() {
  // Set before the switchers and extensions run, so that code they call sees Active() as true.
  _active = true;
  Enable();
  // The index loop re-reads the size on each pass because an extension may append to the list,
  // which can invalidate iterators. An extension added during this loop is shown by it too.
  for (size_t i = 0; i < _extensions.size(); ++i)
    if (ScreenLogicExtension* ext = ExtensionOrLog(i)) ext->Show();
  _onShow.Invoke();
  // Comes after the event, so the refresh picks up whatever the listeners changed.
  UpdateUI();
}

void UIScreen::Hide() {
  // Listeners and extensions run while the screen is still active and its visuals have not yet
  // been told to go.
  _onHide.Invoke();
  for (size_t i = 0; i < _extensions.size(); ++i)
    if (ScreenLogicExtension* ext = ExtensionOrLog(i)) ext->Hide();
  Disable();
  // Follows as soon as Disable returns, without waiting for any animation a switcher may have
  // started.
  _active = false;
}

void UIScreen::UpdateUI() {
  for (size_t i = 0; i < _extensions.size(); ++i)
    if (ScreenLogicExtension* ext = ExtensionOrLog(i)) ext->UpdateUI();
}

// Goes through the core instead of calling Show, so that the previous top is hidden and the stack
// stays in step.
void UIScreen::ShowSelf() {
  if (UICore* core = _core.Lock()) {
    core->ShowScreen(_id);
    return;
  }
  UICore::UICWarinigMessage(World(), "<color=red> Attempt to show non initialized screen</color>", Object());
}

void UIScreen::Enable() {
  // Stops a switcher still holding the lock, for example from a hide that this show interrupts,
  // before the new chain starts.
  UnlockSwithcer(true);
  if (_showSwitchersChain.empty()) Object().SetActive(true);
  else First(_showSwitchersChain).Show(0);
}

void UIScreen::Disable() {
  UnlockSwithcer(true);
  // The 0 is the switcher's position in its chain, the same count that Next takes as `current`.
  if (!_hideSwitchersChain.empty()) First(_hideSwitchersChain).Hide(0);
  else if (!_showSwitchersChain.empty()) First(_showSwitchersChain).Hide(0);
  else Object().SetActive(false);
}

// Empty entries are passed over quietly here; they become an error when First or Next reaches
// them.
void UIScreen::InitChain(SwitcherChain& chain) {
  for (size_t i = 0; i < chain.size(); ++i)
    if (ScreenSwitchers::AScreenSwitcher* switcher = chain[i].Lock()) switcher->Init(*this);
}

void UIScreen::LockSwithcer(ScreenSwitchers::AScreenSwitcher& switcher) {
  if (ScreenSwitchers::AScreenSwitcher* holder = _lock.Lock()) holder->StopChain();
  _lock = switcher;
}

// With `checkLock` false the lock is dropped without stopping its holder.
void UIScreen::UnlockSwithcer(bool checkLock) {
  if (checkLock)
    if (ScreenSwitchers::AScreenSwitcher* holder = _lock.Lock()) holder->StopChain();
  _lock.Reset();
}

ScreenSwitchers::AScreenSwitcher* UIScreen::Next(const SwitcherChain& chain, int current) const {
  // In a chain of three, `current` 1 gives the entry at 2, while `current` 2 gives 3, which is
  // past the end, so nullptr. A `current` of -1 gives the first entry.
  const int next = current + 1;
  if (next < 0 || next >= static_cast<int>(chain.size())) return nullptr;
  if (ScreenSwitchers::AScreenSwitcher* switcher = chain[static_cast<size_t>(next)].Lock()) return switcher;
  throw engine::MissingReferenceError(engine::ComponentFault(
      *this, "the switcher at position " + std::to_string(next) + " of its chain is not set"));
}

// The chain must not be empty, since front() has no meaning then; Enable and Disable test for that
// before calling.
ScreenSwitchers::AScreenSwitcher& UIScreen::First(const SwitcherChain& chain) const {
  if (ScreenSwitchers::AScreenSwitcher* switcher = chain.front().Lock()) return *switcher;
  throw engine::MissingReferenceError(
      engine::ComponentFault(*this, "the switcher at position 0 of its chain is not set"));
}

ScreenLogicExtension* UIScreen::GetExtension(int id) const {
  if (id < 0 || id >= static_cast<int>(_extensions.size())) return nullptr;
  return _extensions[static_cast<size_t>(id)].Lock();
}

bool UIScreen::RemoveExtension(ScreenLogicExtension& extension) {
  auto it = std::find_if(_extensions.begin(), _extensions.end(),
                         [&](const engine::Handle<ScreenLogicExtension>& h) { return h == &extension; });
  if (it == _extensions.end()) return false;
  // Later extensions move down one place, so the ids that GetExtension(int) takes change for them.
  _extensions.erase(it);
  return true;
}

void UIScreen::InjectExtension(ScreenLogicExtension& extension) {
  // Added before Init, so the extension can find itself in the list while it binds. Duplicates are
  // not checked for.
  _extensions.push_back(extension);
  extension.Init(*this);
}

void UIScreen::NullExtension() {
  World().Log().Info("<color=red>NULL extension</color> , check extensions at <color=darkblue>" + Object().Name() +
                         "</color>",
                     Object().Name());
}

// `index` must be below the list's size. The line is logged on each visit, so one empty entry is
// reported twice by a single Show: once in its own loop and once through UpdateUI.
ScreenLogicExtension* UIScreen::ExtensionOrLog(size_t index) {
  ScreenLogicExtension* ext = _extensions[index].Lock();
  if (!ext) NullExtension();
  return ext;
}

}  // namespace UIC
