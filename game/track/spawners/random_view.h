// Gives its base object one of several looks, chosen uniformly when the base object
// initialises (for chunk content: when the chunk is laid). A base object without a View keeps
// its look.
#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "engine/core/handle.h"
#include "game/core/base_objects/base_component.h"
#include "game/players/views/view.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class RandomView : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // A uniform draw among _views; an empty list is a fault (engine::MissingReferenceError).
  void SetView();

  void Init() override;

 private:
  std::vector<engine::TemplateRef> _views;
  engine::Handle<View> _view;
};

}  // namespace GameLogic::Components
