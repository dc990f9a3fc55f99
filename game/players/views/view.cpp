/*
 * Swaps the visible model by building and checking the new one before touching the old one.
 * _viewData is the link by which the next swap finds the model to remove, so it changes only after
 * the new root has proved to carry a ViewData.
 */
#include "game/players/views/view.h"

#include <string>

#include "engine/content/template_ref.h"
#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void View::Register(engine::TypeRegistry& types) {
  types.Add<View>("View", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_viewData", &View::_viewData, "the current model's ViewData (its root)")
      .Field("_viewParent", &View::_viewParent, "where models are put; commands move and punch it");
}

void View::SetView(const engine::TemplateRef& viewData) {
  // Resolved before instantiating, so a missing parent throws without leaving a stray model.
  engine::SceneObject& parent = RequiredField(_viewParent, *this, "_viewParent");
  engine::SceneObject& model = viewData.Instantiate(&parent.GetTransform());
  auto* data = model.GetComponent<BaseObjectViews::ViewData>();
  if (!data) {
    // Kept, it would stay on screen for good: the next SetView could not find it to remove it.
    World().Destroy(model);
    throw engine::MissingReferenceError(
        engine::ComponentFault(*this, "the model template '" + viewData.Path() + "' has no ViewData on its root"));
  }
  // Must precede the assignment, which overwrites the handle to the old model. A null lock means
  // there is nothing to remove.
  if (BaseObjectViews::ViewData* current = _viewData.Lock()) World().Destroy(current->Object());
  _viewData = data;
}

}  // namespace GameLogic::Components
