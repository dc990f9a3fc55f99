// A chain step that takes time: it runs as a routine hosted by the switcher, from the place in
// the chain it was started at, and a stop of the chain stops it there, abandoning the rest of
// the chain. The switchers made from it differ only in what their step does.
#pragma once

#include "engine/routines/routine.h"
#include "game/ui_core/screen_switchers/a_screen_switcher.h"

namespace UIC::ScreenSwitchers {

class ATimedScreenSwitcher : public AScreenSwitcher {
 public:
  void Show(int current) final;
  void Hide(int current) final;
  void StopChain() override;

 protected:
  // The show step, or the hide step; it takes the chain's lock for as long as it runs.
  virtual engine::Routine Step(bool showing) = 0;
  // Where in the chain the running step was started.
  int Current() const { return _current; }
  // Releases the chain's lock and hands over to the next switcher of the chain being run.
  void Finish(bool showing);

 private:
  int _current = 0;
  engine::Routine _enumerator;
};

}  // namespace UIC::ScreenSwitchers
