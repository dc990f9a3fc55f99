/*
 * Turns the listed screens into a set of ids when the core binds the element.
 */
#include "game/ui_core/screen_group_element.h"

#include "engine/content/type_builder.h"

namespace UIC {

void ScreenGroupElement::Register(engine::TypeRegistry& types) {
  types.Add<ScreenGroupElement>("ScreenGroupElement", "UIC")
      .Base<UIScreen>()
      .Field("_dependentElements", &ScreenGroupElement::_dependentElements,
             "the screens of the core while which this element is shown");
}

void ScreenGroupElement::Init(UICore& core) {
  UIScreen::Init(core);
  // Ids are read once, so the screens must have theirs by now. Unset entries are skipped, and a
  // screen listed twice counts once.
  for (const auto& screen : _dependentElements)
    if (const UIScreen* dependent = screen.Lock()) DependentElements.insert(dependent->Id());
}

}  // namespace UIC
