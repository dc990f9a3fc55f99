/*
 * Picks a model template at random and hands it to the View found on the same base object. Init
 * finds the View and makes the first draw; SetView can be called again for a new one.
 */
#include "game/track/spawners/random_view.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void RandomView::Register(engine::TypeRegistry& types) {
  types.Add<RandomView>("RandomView", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_views", &RandomView::_views, "model templates (a ViewData on each root), chosen uniformly")
      .Method("SetView", &RandomView::SetView);
}

void RandomView::Init() {
  BaseComponent::Init();
  View* view = Container().Get().Component<View>();
  // Without a View the handle stays unset and no draw is made, so a later direct call to SetView
  // fails at its RequiredField check.
  if (!view) return;
  _view = *view;
  SetView();
}

void RandomView::SetView() {
  View& view = RequiredField(_view, *this, "_view");
  if (_views.empty()) throw engine::MissingReferenceError(engine::ComponentFault(*this, "_views is empty"));
  view.SetView(_views[static_cast<size_t>(World().Random().Range(0, static_cast<int>(_views.size())))]);
}

}  // namespace GameLogic::Components
