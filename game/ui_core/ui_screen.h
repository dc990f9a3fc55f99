// A screen of a UICore's stack. What it does when shown or hidden comes from its extensions;
// how it becomes visible comes from its show and hide chains of screen switchers. The core
// initialises it with its id (its index in the core's screens) before anything shows it.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/content/event.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace UIC {

class UICore;
class ScreenLogicExtension;
namespace ScreenSwitchers {
class AScreenSwitcher;
}

class UIScreen : public engine::Component {
 public:
  using SwitcherChain = std::vector<engine::Handle<ScreenSwitchers::AScreenSwitcher>>;

  static void Register(engine::TypeRegistry& types);

  UICore* Core() const { return _core.Lock(); }
  int Id() const { return _id; }
  bool Active() const { return _active; }
  int ExtensionsCount() const { return static_cast<int>(_extensions.size()); }
  SwitcherChain& ShowSwitchersChain() { return _showSwitchersChain; }
  SwitcherChain& HideSwitchersChain() { return _hideSwitchersChain; }
  engine::Event<>& OnShow() { return _onShow; }
  engine::Event<>& OnHide() { return _onHide; }

  // Binds the screen, its extensions and the switchers of both chains.
  virtual void Init(UICore& core);
  virtual void Init(UICore& core, int id);
  virtual void Show();
  virtual void Hide();
  // UpdateUI of every extension.
  virtual void UpdateUI();

  // Asks the owning core to show this screen; a screen no core initialised only warns.
  void ShowSelf();
  // Starts the show chain (or activates the object when there is none).
  void Enable();
  // Starts the hide chain (or the show chain's first switcher, or deactivates the object).
  void Disable();
  void InitChain(SwitcherChain& chain);
  // Stops the switcher holding the lock, if any, and hands the lock to `switcher`.
  void LockSwithcer(ScreenSwitchers::AScreenSwitcher& switcher);
  void UnlockSwithcer(bool checkLock);
  // The switcher after position `current` of `chain`, or nullptr past its end. A chain entry
  // left empty by the designer is a fault met here (engine::MissingReferenceError).
  ScreenSwitchers::AScreenSwitcher* Next(const SwitcherChain& chain, int current) const;

  // The first extension whose type is exactly T (a subtype of T does not count).
  template <class T>
  T* GetExtension() const {
    for (const auto& entry : _extensions)
      // Cast first: the extension's type is only complete where T is, and clang checks typeid at once.
      if (T* ext = dynamic_cast<T*>(entry.Lock()); ext && typeid(*ext) == typeid(T)) return ext;
    return nullptr;
  }
  // The entry at `id` of the extension list; nullptr for an empty entry or an id outside it.
  ScreenLogicExtension* GetExtension(int id) const;
  // Removes the first occurrence; the removed extension keeps its Parent.
  bool RemoveExtension(ScreenLogicExtension& extension);
  // Appends `extension` and binds it to this screen.
  void InjectExtension(ScreenLogicExtension& extension);
  // The line written for an empty entry of the extension list.
  void NullExtension();

 private:
  // The extension at `index` (by value: an extension's call may add others to the list), or
  // nullptr after the empty-extension line.
  ScreenLogicExtension* ExtensionOrLog(size_t index);
  ScreenSwitchers::AScreenSwitcher& First(const SwitcherChain& chain) const;

  SwitcherChain _showSwitchersChain;
  SwitcherChain _hideSwitchersChain;
  std::vector<engine::Handle<ScreenLogicExtension>> _extensions;
  engine::Event<> _onShow;
  engine::Event<> _onHide;
  engine::Handle<UICore> _core;
  bool _active = false;
  int _id = 0;
  engine::Handle<ScreenSwitchers::AScreenSwitcher> _lock;
};

}  // namespace UIC
