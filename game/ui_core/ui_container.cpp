/*
 * Shows and hides a panel through its object's active flag, with UpdateUI as the hook that fills
 * it.
 */
#include "game/ui_core/ui_container.h"

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"

namespace UIC {

void UIContainer::Register(engine::TypeRegistry& types) {
  types.Add<UIContainer>("UIContainer", "UIC")
      .Method("Show", &UIContainer::Show)
      .Method("Hide", &UIContainer::Hide)
      .Method("UpdateUI", &UIContainer::UpdateUI);
}

void UIContainer::Show() {
  // Activated first, so UpdateUI runs on an active object.
  Object().SetActive(true);
  UpdateUI();
}

void UIContainer::Hide() { Object().SetActive(false); }

}  // namespace UIC
