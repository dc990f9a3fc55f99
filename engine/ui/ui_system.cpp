#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

UISystem& UISystem::Of(World& world) { return world.PerWorld<UISystem>(); }

void UISystem::Register(Canvas& canvas) {
  if (canvas.system_) return;
  canvas.system_ = this;
  canvas.sequence_ = nextSequence_++;
  canvas.depth_ = 0;
  for (const Canvas* up = canvas.ParentCanvas(); up; up = up->ParentCanvas()) ++canvas.depth_;
  canvases_.push_back(&canvas);
  sorted_ = false;
  Layout(canvas);
}

void UISystem::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  std::erase(shown_, &canvas);
  canvas.system_ = nullptr;
}

void UISystem::Layout(Canvas& canvas) {
  if (!canvas.IsRootCanvas()) return;  // placed with its root's tree
  const Vec2 size = canvas.GetRect().Size();
  canvas.laidOutFor_ = size;
  for (Transform* child : canvas.Object().GetTransform().Children())
    if (RectTransform* rt = child->Object().GetComponent<RectTransform>()) rt->Refresh();
}

const std::vector<Canvas*>& UISystem::Canvases() {
  if (!sorted_) {
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
      if (a->sortOrder_ != b->sortOrder_) return a->sortOrder_ < b->sortOrder_;
      if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
      return a->sequence_ < b->sequence_;
    });
    sorted_ = true;
  }
  shown_.clear();
  for (Canvas* canvas : canvases_)
    if (canvas->IsShown()) shown_.push_back(canvas);
  return shown_;
}

Graphic* UISystem::Raycast(const Vec2& screenPixels) {
  const std::vector<Canvas*>& canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas& canvas = **it;
    if (!canvas.Raycaster()) continue;
    Graphic* top = nullptr;
    canvas_walk::Walk(canvas, [&](Graphic& graphic, const canvas_walk::Quad& quad, const Rect&) {
      if (graphic.RaycastTarget() && canvas_walk::Contains(quad, screenPixels)) top = &graphic;
    });
    if (top) return top;
  }
  return nullptr;
}

Selectable* UISystem::HandlerOf(Graphic& graphic) {
  for (const Transform* t = &graphic.Object().GetTransform(); t; t = t->Parent()) {
    const SceneObject& object = t->Object();
    for (const auto& component : object.Components())
      if (auto* selectable = dynamic_cast<Selectable*>(component.get()))
        if (selectable->IsActiveAndEnabled() && !selectable->IsDestroyed()) return selectable;
    if (object.GetComponent<Canvas>()) break;  // a tap stays within its canvas
  }
  return nullptr;
}

void UISystem::Tick(World& world) {
  for (Canvas* canvas : canvases_)
    if (canvas->IsRootCanvas() && canvas->GetRect().Size() != canvas->laidOutFor_) Layout(*canvas);

  InputState& input = world.Input();
  if (input.PointerDown()) {
    Graphic* hit = Raycast(input.PointerPosition());
    pressTaken_ = hit != nullptr;
    pressed_ = hit ? HandlerOf(*hit) : nullptr;
    if (pressTaken_) input.ConsumePointer();
    if (Selectable* target = pressed_.Lock()) world.Guarded(*target, "OnPointerDown", [&] { target->OnPointerDown(); });
  }
  if (input.PointerUp() && pressTaken_) {
    input.ConsumePointer();
    pressTaken_ = false;
    Selectable* target = pressed_.Lock();
    pressed_.Reset();
    if (!target) return;
    Graphic* hit = Raycast(input.PointerPosition());
    const bool click = hit && HandlerOf(*hit) == target;
    world.Guarded(*target, "OnPointerUp", [&] { target->OnPointerUp(); });
    if (click && target->IsActiveAndEnabled()) world.Guarded(*target, "OnPointerClick", [&] { target->OnPointerClick(); });
  }
}

}  // namespace engine
