// Visits the graphics of one canvas in draw order (hierarchy order, depth first; later on top),
// skipping inactive objects and disabled graphics and stopping at nested canvases, which are
// walked on their own. Each graphic comes with its rectangle and the mapping from its object's
// local space to screen pixels. Internal to the UI toolkit; the visitor must not change the tree.
#pragma once

#include <array>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Corners in screen pixels: a rectangle's lower left, lower right, upper right, upper left.
using ScreenQuad = std::array<Vec2, 4>;

// An object's local space (canvas units, y up) to screen pixels (origin top left, y down).
class ScreenMapping {
 public:
  ScreenMapping(const Canvas& root, const Mat4& toCanvas) : root_(root), toCanvas_(toCanvas) {}

  Vec2 ToScreen(const Vec2& local) const {
    const Vec4 p = toCanvas_ * Vec4(local, 0.0f, 1.0f);
    return root_.CanvasToScreen(Vec2(p));
  }
  ScreenQuad QuadOf(const Rect& r) const {
    return {ToScreen(r.Min()), ToScreen({r.x + r.width, r.y}), ToScreen(r.Max()), ToScreen({r.x, r.y + r.height})};
  }

 private:
  const Canvas& root_;
  Mat4 toCanvas_;
};

namespace canvas_walk {

// True when `p` lies inside the convex quad (on an edge counts); a quad squashed to a line or
// a point (a graphic scaled to zero) holds nothing.
inline bool Contains(const ScreenQuad& q, const Vec2& p) {
  const Vec2 d1 = q[2] - q[0], d2 = q[3] - q[1];
  if (d1.x * d2.y - d1.y * d2.x == 0.0f) return false;
  float sign = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q[i], b = q[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0.0f) continue;
    if (sign == 0.0f) sign = cross;
    else if ((cross > 0.0f) != (sign > 0.0f)) return false;
  }
  return true;
}

template <class Visit>
class Walker {
 public:
  Walker(const Canvas& canvas, Visit& visit)
      : root_(canvas.RootCanvas()),
        toCanvas_(glm::inverse(root_.Object().GetTransform().LocalToWorld())),
        visit_(visit),
        start_(&canvas.Object()) {}

  void Run() {
    const RectTransform* rt = start_->GetComponent<RectTransform>();
    const Rect rect = start_ == &root_.Object() || !rt ? root_.GetRect() : rt->GetRect();
    VisitObject(*start_, rect);
  }

 private:
  void VisitObject(SceneObject& object, const Rect& rect) {
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (!graphic || !graphic->Enabled() || graphic->IsDestroyed()) continue;
      const ScreenMapping mapping(root_, toCanvas_ * object.GetTransform().LocalToWorld());
      visit_(*graphic, rect, mapping);
    }
    for (Transform* child : object.GetTransform().Children()) {
      SceneObject& c = child->Object();
      if (!c.ActiveSelf() || c.IsPendingDestroy()) continue;
      if (c.GetComponent<Canvas>()) continue;
      const RectTransform* rt = c.GetComponent<RectTransform>();
      VisitObject(c, rt ? rt->RectIn(rect) : Rect{});
    }
  }

  const Canvas& root_;
  Mat4 toCanvas_;
  Visit& visit_;
  SceneObject* start_;
};

// Calls visit(Graphic&, const Rect& localRect, const ScreenMapping&) for each graphic.
template <class Visit>
void Walk(const Canvas& canvas, Visit&& visit) {
  Walker<std::remove_reference_t<Visit>> walker(canvas, visit);
  walker.Run();
}

}  // namespace canvas_walk
}  // namespace engine
