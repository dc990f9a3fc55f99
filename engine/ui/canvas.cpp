/*
 * Ties a canvas to the UI system and converts between screen pixels and canvas units. Enabling
 * registers it, disabling or destruction unregisters it, and system_ being set decides whether the
 * setters notify the system. Scale and reference size come from the root canvas, so nested
 * canvases share them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Register(TypeRegistry& types) {
  types.Add<Canvas>("Canvas", "Engine.UI")
      .Field("referenceResolution", &Canvas::referenceResolution_,
             "the layout's design size in canvas units, scaled to fit the screen (root canvases only)")
      .Field("sortOrder", &Canvas::sortOrder_, "canvases of a higher order draw over and take taps before lower ones");
}

Canvas::~Canvas() {
  if (system_) system_->Unregister(*this);
}

void Canvas::SetReferenceResolution(const Vec2& resolution) {
  referenceResolution_ = resolution;
  if (system_) system_->Layout(*this);
}

void Canvas::SetSortOrder(int order) {
  sortOrder_ = order;
  if (system_) system_->SortOrderChanged();
}

Canvas* Canvas::ParentCanvas() const {
  // Starts at the parent, so a canvas never finds itself and RootCanvas can climb until this
  // returns null.
  for (const Transform* t = Object().GetTransform().Parent(); t; t = t->Parent())
    if (Canvas* canvas = t->Object().GetComponent<Canvas>()) return canvas;
  return nullptr;
}

const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  while (const Canvas* up = root->ParentCanvas()) root = up;
  return *root;
}

bool Canvas::IsShown() const {
  for (const Canvas* c = this; c; c = c->ParentCanvas())
    if (!c->IsActiveAndEnabled()) return false;
  return true;
}

GraphicRaycaster* Canvas::Raycaster() const {
  for (const auto& component : Object().Components())
    if (auto* raycaster = dynamic_cast<GraphicRaycaster*>(component.get()))
      if (raycaster->Enabled() && !raycaster->IsDestroyed()) return raycaster;
  return nullptr;
}

Vec2 Canvas::ScreenSize() const {
  const Vec2 screen = World().Input().ScreenSize();
  // The reference fallback makes ScaleFactor 1 until both screen dimensions are positive.
  return screen.x > 0.0f && screen.y > 0.0f ? screen : RootCanvas().referenceResolution_;
}

float Canvas::ScaleFactor() const {
  const Vec2 reference = RootCanvas().referenceResolution_;
  // A reference without a positive area yields 1, so GetRect and ScreenToCanvas don't divide by
  // zero.
  if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  const Vec2 screen = ScreenSize();
  // A 1080x1920 reference on a 1920x1080 screen gives min(1.78, 0.5625) = 0.5625; GetRect then
  // spans about 3413x1920 units.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

Rect Canvas::GetRect() const {
  const Vec2 size = ScreenSize() / ScaleFactor();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vec2 Canvas::CanvasToScreen(const Vec2& point) const {
  const Vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  // Y is subtracted because canvas y points up: on a 1080-pixel-high screen at scale 0.5625, y =
  // 960 maps to 540 - 540 = 0, the top edge.
  return {screen.x * 0.5f + point.x * scale, screen.y * 0.5f - point.y * scale};
}

Vec2 Canvas::ScreenToCanvas(const Vec2& pixels) const {
  const Vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  return {(pixels.x - screen.x * 0.5f) / scale, (screen.y * 0.5f - pixels.y) / scale};
}

void Canvas::OnEnabled() { UISystem::Of(World()).Register(*this); }

void Canvas::OnDisabled() {
  if (system_) system_->Unregister(*this);
}

}  // namespace engine
