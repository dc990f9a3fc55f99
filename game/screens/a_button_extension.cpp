/*
 * Ties the clicks of a button to the virtual Clicked() of the concrete extension through a
 * listener added in Init.
 */
#include "game/screens/a_button_extension.h"

#include "engine/content/type_builder.h"
#include "engine/ui/button.h"
#include "game/players/views/required_field.h"

namespace UILogic {

void AButtonExtension::Register(engine::TypeRegistry& types) {
  types.Add<AButtonExtension>("AButtonExtension", "UILogic")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_button", &AButtonExtension::_button, "the button whose clicks it answers");
}

void AButtonExtension::Init(UIC::UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  // The listener captures a handle and locks it at each click, because nothing here removes it
  // from the button when the extension goes.
  Button().OnClick().AddListener([self = engine::Handle<AButtonExtension>(this)] {
    if (AButtonExtension* extension = self.Lock()) extension->Clicked();
  });
}

engine::Button& AButtonExtension::Button() const { return GameLogic::Components::RequiredField(_button, *this, "_button"); }

}  // namespace UILogic
