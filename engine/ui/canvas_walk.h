// Visits the graphics of one canvas in draw order (hierarchy order, depth first; later on top),
// skipping inactive objects and stopping at nested canvases, which are walked on their own.
// Each graphic comes with its rectangle's corners in screen pixels. Internal to the UI
// toolkit; the visitor must not change the tree.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::canvas_walk {

// Corners in screen pixels: the rectangle's lower left, lower right, upper right, upper left.
using Quad = std::array<Vec2, 4>;

// True when `p` lies inside the convex quad (on an edge counts); a quad squashed to a line or
// a point (a graphic scaled to zero) holds nothing.
inline bool Contains(const Quad& q, const Vec2& p) {
  float sign = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q[i], b = q[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0.0f) continue;
    if (sign == 0.0f) sign = cross;
    else if ((cross > 0.0f) != (sign > 0.0f)) return false;
  }
  const Vec2 d1 = q[2] - q[0], d2 = q[3] - q[1];
  return d1.x * d2.y - d1.y * d2.x != 0.0f;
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
    bool hasQuad = false;
    Quad quad{};
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (!graphic || !graphic->Enabled() || graphic->IsDestroyed()) continue;
      if (!hasQuad) {
        quad = QuadOf(object, rect);
        hasQuad = true;
      }
      visit_(*graphic, quad, rect);
    }
    for (Transform* child : object.GetTransform().Children()) {
      SceneObject& c = child->Object();
      if (!c.ActiveSelf() || c.IsPendingDestroy()) continue;
      if (c.GetComponent<Canvas>()) continue;
      const RectTransform* rt = c.GetComponent<RectTransform>();
      VisitObject(c, rt ? rt->RectIn(rect) : Rect{});
    }
  }

  Quad QuadOf(SceneObject& object, const Rect& rect) const {
    const Mat4 m = toCanvas_ * object.GetTransform().LocalToWorld();
    const Vec2 corners[4] = {rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    Quad q;
    for (int i = 0; i < 4; ++i) {
      const Vec4 p = m * Vec4(corners[i], 0.0f, 1.0f);
      q[i] = root_.CanvasToScreen(Vec2(p));
    }
    return q;
  }

  const Canvas& root_;
  Mat4 toCanvas_;
  Visit& visit_;
  SceneObject* start_;
};

// Calls visit(Graphic&, const Quad& screenCorners, const Rect& localRect) for each graphic.
template <class Visit>
void Walk(const Canvas& canvas, Visit&& visit) {
  Walker<std::remove_reference_t<Visit>> walker(canvas, visit);
  walker.Run();
}

}  // namespace engine::canvas_walk
