// Separates a base object from its look: the current model (a template instance whose root
// carries a ViewData) sits under _viewParent and can be replaced at run time. Commands move,
// punch and animate the model through this component.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/base_objects/base_component.h"
#include "game/players/views/view_data.h"

namespace engine {
class TemplateRef;
class TypeRegistry;
}  // namespace engine

namespace GameLogic::Components {

class View : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Replaces the current model with a fresh instance of `viewData` under _viewParent. The old
  // model goes at the end of the frame. A template without a ViewData on its root is refused
  // (engine::MissingReferenceError) and leaves the current model in place.
  void SetView(const engine::TemplateRef& viewData);

  const engine::Handle<BaseObjectViews::ViewData>& ViewData() const { return _viewData; }
  void SetViewData(engine::Handle<BaseObjectViews::ViewData> viewData) { _viewData = viewData; }
  const engine::Handle<engine::SceneObject>& ViewParent() const { return _viewParent; }
  void SetViewParent(engine::Handle<engine::SceneObject> viewParent) { _viewParent = viewParent; }

 private:
  engine::Handle<BaseObjectViews::ViewData> _viewData;
  engine::Handle<engine::SceneObject> _viewParent;
};

}  // namespace GameLogic::Components
