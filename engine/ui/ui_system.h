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
// click when it lands on that same selectable. A press anywhere but on the input field being
// edited ends its edit, and a press outside an open dropdown's list closes it; then the field
// takes the frame's typing.
//
// For drawing, DrawLists() describes every shown canvas in draw order (see UIDrawList).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Canvas;
class Dropdown;
class Graphic;
class InputField;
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

  // The input field being edited, or nullptr: the front end shows its keyboard meanwhile.
  InputField* FocusedField() const { return focused_.Lock(); }
  // Called by input fields as they start (field) and end (nullptr) editing; a field starting
  // ends the edit of the one before.
  void SetFocus(InputField* field);
  // The dropdown whose list is open, or nullptr; set by dropdowns as they open and close.
  Dropdown* OpenDropdown() const { return openDropdown_.Lock(); }
  void SetOpenDropdown(Dropdown* dropdown);

  // What each shown canvas draws this frame, in draw order; the lists are remade on each call
  // into the same buffers.
  std::span<const UIDrawList> DrawLists();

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
  Handle<InputField> focused_;
  Handle<Dropdown> openDropdown_;
  std::vector<UIDrawList> lists_;  // grown, never shrunk: their buffers are reused
  size_t listCount_ = 0;
  bool pressTaken_ = false;  // the last press hit the UI, so its release belongs to it too
};

}  // namespace engine
