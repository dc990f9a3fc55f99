// The UI of one world: the enabled canvases, in draw order, and the primary pointer's dispatch.
// Canvases join while enabled on an active object, as colliders join the physics, so nothing
// walks the scene to find them.
//
// Once per frame, after the start phase and before the game's updates: a screen size change
// re-places every canvas's tree; then a press of the primary pointer goes to the topmost
// raycast-target graphic under it, of the shown canvases with an enabled raycaster (higher draw
// order first, then later in the hierarchy first). A press that hits one is taken by the UI and
// so is its release: the frame's pointer input is marked consumed, and the game's tap listeners
// ignore it. The release of a taken press goes to the selectable that took the press, and is a
// click when it lands on that same selectable.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class World;

class UISystem {
 public:
  UISystem() = default;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  static UISystem& Of(World& world);

  void Tick(World& world);

  // The shown canvases, in draw order (the last on top).
  const std::vector<Canvas*>& Canvases();
  // The topmost raycast-target graphic at `screenPixels`, or nullptr.
  Graphic* Raycast(const Vec2& screenPixels);
  // The selectable that a tap on `graphic` goes to, or nullptr.
  static Selectable* HandlerOf(Graphic& graphic);

 private:
  friend class Canvas;
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void SortOrderChanged() { sorted_ = false; }
  void Layout(Canvas& canvas);

  std::vector<Canvas*> canvases_;  // enabled ones
  std::vector<Canvas*> shown_;     // those shown, in draw order; rebuilt on request
  bool sorted_ = false;
  uint64_t nextSequence_ = 1;
  Handle<Selectable> pressed_;
  bool pressTaken_ = false;  // the last press hit the UI, so its release belongs to it too
};

}  // namespace engine
