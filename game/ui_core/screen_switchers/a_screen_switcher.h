// One step of a screen's show or hide chain: the step does its work and hands over to the
// switcher at the next position of the chain being run, until the chain ends. A timed step
// holds its screen's lock while it runs, so the next show or hide of the screen stops it
// (and with it the rest of that chain).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace UIC {
class UIScreen;
}

namespace UIC::ScreenSwitchers {

class AScreenSwitcher : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  UIScreen* UiScreen() const { return _uiScreen.Lock(); }
  void SetUiScreen(UIScreen* screen);

  virtual void Init(UIScreen& screen);
  // Stops a running timed step; an untimed switcher has none.
  virtual void StopChain() {}
  // The step at position `current` of the chain; the base does nothing and hands over.
  virtual void Show(int current);
  virtual void Hide(int current);
  // The next switcher of the screen's show chain (hide chain), if any, runs its step.
  virtual void ShowNext(int current);
  virtual void HideNext(int current);

  // Runs this switcher as if it were the chain's first.
  void Show() { Show(0); }
  void Hide() { Hide(0); }
  // Takes the screen's lock, stopping its previous holder.
  void LockChain();
  // Clears the screen's lock without stopping anything.
  void UnlockChain();

 protected:
  // The screen this switcher was bound to; a switcher in no chain is a fault when it runs.
  UIScreen& Screen() const;

 private:
  engine::Handle<UIScreen> _uiScreen;
};

}  // namespace UIC::ScreenSwitchers
