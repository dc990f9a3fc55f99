/*
 * Leads from the loading screen to the next one by a delayed call to NextScreen, scheduled in
 * Show.
 */
#include "game/screens/main/screen_hider.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"
#include "game/ui_core/ui_screen.h"

namespace UILogic::LoadingScreen {

void ScreenHider::Register(engine::TypeRegistry& types) {
  types.Add<ScreenHider>("ScreenHider", "UILogic.LoadingScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_next", &ScreenHider::_next, "the screen shown after the loading screen")
      .Field("_hideTime", &ScreenHider::_hideTime, "seconds of game time before it is shown")
      .Method("NextScreen", &ScreenHider::NextScreen);
}

void ScreenHider::Show() {
  ScreenLogicExtension::Show();
  // The method is given by name, so this string must change together with the registered one.
  Invoke("NextScreen", _hideTime.Value());
}

// _next is checked only when the delay is over, so an unset screen faults here and not in Show.
void ScreenHider::NextScreen() { GameLogic::Components::RequiredField(_next, *this, "_next").ShowSelf(); }

}  // namespace UILogic::LoadingScreen
