// A surface of UI drawn over the game: the graphics below its object, in hierarchy order (later
// on top), up to the next canvas below it. Canvases draw in ascending sort order; at an equal
// sort order a nested canvas draws over the canvas it sits in, then the one enabled first
// goes first.
//
// A root canvas (no canvas above it) covers the screen. Its reference resolution is scaled to
// fit the screen: the scale is the smaller of the screen's width and height over the
// reference's, so the whole reference area is visible and the canvas reaches further along the
// screen's longer side (a portrait 9:16 layout on a landscape window keeps its height and gains
// width). Canvas units have their origin at the screen's centre, y up. Before the front end
// reports a screen size the screen is the reference resolution.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/rect.h"

namespace engine {

class GraphicRaycaster;
class TypeRegistry;
class UISystem;

class Canvas : public Component {
 public:
  ~Canvas() override;
  static void Register(TypeRegistry& types);

  const Vec2& ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vec2& resolution);
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);

  // The canvas above this one in the hierarchy, or nullptr for a root canvas.
  Canvas* ParentCanvas() const;
  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  // The root canvas this one belongs to (itself when it is one).
  const Canvas& RootCanvas() const;
  // Enabled on an active object, and so is every canvas above it.
  bool IsShown() const;
  // The enabled raycaster on this canvas's object, or nullptr: taps reach this canvas's
  // graphics only through one.
  GraphicRaycaster* Raycaster() const;

  // Screen size in pixels (the reference resolution until the front end reports one).
  Vec2 ScreenSize() const;
  // Screen pixels per canvas unit of the root canvas.
  float ScaleFactor() const;
  // The root canvas's rectangle in canvas units, centred on the origin.
  Rect GetRect() const;
  // Screen pixels (origin top left, y down) from canvas units and back.
  Vec2 CanvasToScreen(const Vec2& point) const;
  Vec2 ScreenToCanvas(const Vec2& pixels) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class UISystem;
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  int sortOrder_ = 0;
  UISystem* system_ = nullptr;  // set while registered
  uint64_t sequence_ = 0;       // order of enabling, the last tie-breaker of the draw order
  int depth_ = 0;               // canvases above it when it was enabled
  Vec2 laidOutFor_{0.0f};       // the root rectangle's size its tree was last placed for
};

}  // namespace engine
