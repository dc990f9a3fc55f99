/*
 * Finds objects by name path and works out where a pointer press would land, asking the engine's
 * own raycast what takes it. A caller gets an object from Find, hands it to PressPoint and presses
 * when the problem text comes back empty; FreePoint does the reverse and looks for a spot the
 * raycast misses. Nothing here queues input. The state kept between calls is a handle to the
 * screen core and the load count it was looked up at.
 */
#include "app/autoplay/game_ui.h"

#include <array>
#include <cstdio>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/scenes/scene.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"

namespace autoplay {
namespace {

// Climbs from the object to its root, putting each parent's name in front, so the result has the
// form Find takes.
std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* up = object.GetTransform().Parent(); up; up = up->Parent())
    path = up->Object().Name() + "/" + path;
  return path;
}

}  // namespace

UIC::UICore* GameUi::Screens() {
  engine::SceneManager& scenes = world_.Scenes();
  if (scenes.LoadCount() != scenesLoaded_) {
    scenesLoaded_ = scenes.LoadCount();
    // The old handle is dropped before the search, so a scene without a core yields nullptr and
    // not the core of the scene before it.
    screens_ = {};
    // The core sits on a root of the game scene; roots are few, and this runs once per load.
    for (engine::SceneObject* root : scenes.ActiveScene().Roots())
      if (auto* core = root->GetComponent<UIC::UICore>()) {
        screens_ = *core;
        break;
      }
  }
  return screens_.Lock();
}

std::string GameUi::CurrentScreen() {
  UIC::UICore* core = Screens();
  UIC::UIScreen* top = core ? core->CurrentScreen() : nullptr;
  return top ? top->Object().Name() : std::string();
}

// The first match wins, both among roots and among siblings of one name. Nothing tests whether an
// object is active, so a hidden control can be found; PressPoint then says that it is not shown.
engine::SceneObject* GameUi::Find(std::string_view path) const {
  const size_t cut = path.find('/');
  const std::string_view rootName = path.substr(0, cut);
  engine::SceneObject* at = nullptr;
  for (engine::Scene* scene : world_.Scenes().LoadedScenes())
    for (engine::SceneObject* root : scene->Roots())
      if (!at && !root->IsPendingDestroy() && root->Name() == rootName) at = root;
  // Takes one name per pass. For "UI/Main/StartButton", 19 characters, start is 3 and then 8,
  // giving "Main" and "StartButton"; the last end is 19, so start becomes 20 and the loop stops. A
  // path without a slash starts beyond its end and returns the root itself.
  for (size_t start = cut == std::string_view::npos ? path.size() + 1 : cut + 1; at && start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    engine::SceneObject* next = nullptr;
    for (engine::Transform* child : at->GetTransform().Children())
      if (!next && child->Object().Name() == path.substr(start, end - start)) next = &child->Object();
    at = next;
    start = end + 1;
  }
  return at;
}

engine::Vec2 GameUi::PressPoint(engine::SceneObject& control, std::string& problem) {
  problem.clear();
  engine::Canvas* canvas = nullptr;
  for (const engine::Transform* t = &control.GetTransform(); t && !canvas; t = t->Parent())
    canvas = t->Object().GetComponent<engine::Canvas>();
  if (!canvas) {
    problem = "it is on no canvas";
    return {};
  }
  // The middle of the control's rectangle, through its object's whole transform (a control
  // growing in is scaled), into the root canvas's space.
  engine::Vec2 middle{0.0f};
  // Without a rectangle the middle stays at the object's own origin.
  if (const auto* rect = control.GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rect->GetRect();
    middle = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  const engine::Canvas& root = canvas->RootCanvas();
  const engine::Vec4 inCanvas = glm::inverse(root.Object().GetTransform().LocalToWorld()) *
                                control.GetTransform().LocalToWorld() * engine::Vec4(middle, 0.0f, 1.0f);
  const engine::Vec2 at = root.CanvasToScreen({inCanvas.x, inCanvas.y});
  // Null when the control has no Selectable; any hit at the point then counts as reaching it.
  const auto* wanted = control.GetComponent<engine::Selectable>();
  engine::Graphic* hit = engine::UISystem::Of(world_).Raycast(at);
  engine::Selectable* reached = hit ? engine::UISystem::HandlerOf(*hit) : nullptr;
  char where[48];
  std::snprintf(where, sizeof where, "(%.0f, %.0f)", at.x, at.y);
  const engine::Vec3 scale = control.GetTransform().LossyScale();
  // The order matters: a hidden control may have something else behind it, and testing the raycast
  // first would blame that. The point is returned whatever the problem.
  if (!control.ActiveInHierarchy()) problem = "it is not shown";
  else if (scale.x == 0.0f || scale.y == 0.0f) problem = "it is scaled to nothing";
  else if (!hit) problem = std::string("nothing at ") + where + " takes a press";
  else if (wanted && reached != wanted) problem = std::string("a press at ") + where + " reaches " + PathOf(hit->Object());
  return at;
}

engine::Vec2 GameUi::FreePoint() {
  engine::Vec2 screen = world_.Input().ScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) screen = {1080.0f, 1920.0f};
  // The lower middle first: where a thumb taps on a phone held upright.
  constexpr std::array<engine::Vec2, 5> kCandidates{{{0.5f, 0.8f}, {0.5f, 0.6f}, {0.5f, 0.4f}, {0.15f, 0.7f}, {0.85f, 0.7f}}};
  for (const engine::Vec2& fraction : kCandidates) {
    const engine::Vec2 at{screen.x * fraction.x, screen.y * fraction.y};
    if (!engine::UISystem::Of(world_).Raycast(at)) return at;
  }
  // With every candidate covered the first is returned all the same, (540, 1536) on a 1080 by 1920
  // screen, so the tap may then land on a control.
  return {screen.x * kCandidates[0].x, screen.y * kCandidates[0].y};
}

}  // namespace autoplay
