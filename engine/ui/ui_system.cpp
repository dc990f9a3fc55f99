/*
 * Keeps a world's enabled canvases and serves layout, hit testing, pointer dispatch and drawing
 * from that list. Canvases() is the shared step: it sorts if needed and refills the shown list,
 * which Raycast reads from the back and DrawLists from the front, so what is drawn last is hit
 * first. Tick re-places resized trees before it tests a press, then handles release and typing.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

UISystem& UISystem::Of(World& world) { return world.PerWorld<UISystem>(); }

// Depth is counted once, here. The sequence number breaks ties, so canvases equal in sort order
// and depth draw in the order they registered.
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
  // Cleared from here too, so the shown list holds no pointer to a canvas that has left.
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
    // The walk overwrites `top` at each match, so the last graphic visited wins within a canvas.
    Graphic* top = nullptr;
    canvas_walk::Walk(canvas, [&](Graphic& graphic, const Rect& rect, const ScreenMapping& mapping) {
      if (graphic.RaycastTarget() && canvas_walk::Contains(mapping.QuadOf(rect), screenPixels)) top = &graphic;
    });
    if (top) return top;
  }
  return nullptr;
}

// Climbs to the nearest usable selectable, passing over disabled ones. The canvas check comes
// after the component check, so a selectable on the canvas's own object still counts.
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
    // A graphic without a selectable still takes the press: pressed_ is then null, and the release
    // is consumed with no handler called.
    pressTaken_ = hit != nullptr;
    pressed_ = hit ? HandlerOf(*hit) : nullptr;
    if (pressTaken_) input.ConsumePointer();
    if (InputField* field = focused_.Lock(); field && pressed_.Lock() != field)
      world.Guarded(*field, "EndEdit", [&] { field->EndEdit(); });
    if (Dropdown* open = openDropdown_.Lock();
        open && pressed_.Lock() != open && !(hit && open->HoldsInList(hit->Object())))
      world.Guarded(*open, "Hide", [&] { open->Hide(); });
    if (Selectable* target = pressed_.Lock()) world.Guarded(*target, "OnPointerDown", [&] { target->OnPointerDown(); });
  }
  if (input.PointerUp() && pressTaken_) {
    input.ConsumePointer();
    pressTaken_ = false;
    Selectable* target = pressed_.Lock();
    pressed_.Reset();
    if (target) {
      // The click is decided before OnPointerUp runs, so what that handler moves or hides cannot
      // change it; deactivating the target there still prevents the click.
      Graphic* hit = Raycast(input.PointerPosition());
      const bool click = hit && HandlerOf(*hit) == target;
      world.Guarded(*target, "OnPointerUp", [&] { target->OnPointerUp(); });
      if (click && target->IsActiveAndEnabled())
        world.Guarded(*target, "OnPointerClick", [&] { target->OnPointerClick(); });
    }
  }
  // Locked again because the handlers above may have moved the focus; a field focused by this
  // click gets this frame's typing.
  if (InputField* field = focused_.Lock(); field && field->IsActiveAndEnabled())
    world.Guarded(*field, "TakeKeyboard", [&] { field->TakeKeyboard(input); });
}

void UISystem::SetFocus(InputField* field) {
  InputField* before = focused_.Lock();
  if (before == field) return;
  // Stored before EndEdit runs, so FocusedField() already gives the new field during that call.
  focused_ = field;
  if (before) before->EndEdit();
}

void UISystem::SetOpenDropdown(Dropdown* dropdown) {
  Dropdown* before = openDropdown_.Lock();
  if (before == dropdown) return;
  openDropdown_ = dropdown;
  if (before) before->Hide();
}

std::span<const UIDrawList> UISystem::DrawLists() {
  const std::vector<Canvas*>& canvases = Canvases();
  if (lists_.size() < canvases.size()) lists_.resize(canvases.size());
  // After three shown canvases and then two, lists_ keeps three entries and the span covers two.
  listCount_ = canvases.size();
  for (size_t i = 0; i < canvases.size(); ++i) {
    UIDrawList& list = lists_[i];
    list.Reset(canvases[i]);
    canvas_walk::Walk(*canvases[i], [&list](Graphic& graphic, const Rect& rect, const ScreenMapping& mapping) {
      graphic.Populate(list, rect, mapping);
    });
  }
  return {lists_.data(), listCount_};
}

}  // namespace engine
