/*
 * Opens a screen in another core on a button click and then lets the own core react. Init checks
 * the parts and adds the listener, and the listener calls Go, which can also be called by name
 * through the registered method. Go shows the destination first and only then touches the own
 * core, so the new screen is started before the old ones are hidden.
 */
#include "game/ui_core/transitions/ui_sub_core_transition.h"

#include "engine/content/type_builder.h"
#include "game/ui_core/transitions/unset_fields_warning.h"
#include "game/ui_core/ui_core.h"

namespace UIC {

void UISubCoreTransition::Register(engine::TypeRegistry& types) {
  types.Enum<TransitionType>("TransitionType", {{"Hide", TransitionType::Hide},
                                                {"Back", TransitionType::Back},
                                                {"Nothing", TransitionType::Nothing}});
  types.Add<UISubCoreTransition>("UISubCoreTransition", "UIC")
      .Base<ScreenLogicExtension>()
      .Field("_subCore", &UISubCoreTransition::_subCore, "the core in which the destination is shown")
      .Field("_transition", &UISubCoreTransition::_transition, "the button and the screen of the sub-core it shows")
      .Field("_transitionType", &UISubCoreTransition::_transitionType,
             "then the own core: Hide hides all its screens, Back steps back, Nothing keeps its screen")
      .Method("Go", &UISubCoreTransition::Go);
}

void UISubCoreTransition::Init(UIScreen& screen) {
  ScreenLogicExtension::Init(screen);
  if (WarnUnsetFields(*this, {{"button", !_transition.Button()},
                              {"sub-core", _subCore.IsMissing()},
                              {"destination", !_transition.DestinationScreen()}}))
    return;
  // The handle lets a click that comes after this component is gone pass without effect.
  _transition.Button()->OnClick().AddListener([self = engine::Handle<UISubCoreTransition>(this)] {
    if (UISubCoreTransition* transition = self.Lock()) transition->Go();
  });
}

void UISubCoreTransition::Go() {
  UICore* subCore = _subCore.Lock();
  // Checked again on each call: the sub-core or the destination may have gone since Init, and Go
  // can be called without the button.
  if (!subCore || !_transition.DestinationScreen()) return;
  // Only the id is passed on, and the sub-core reads it as an index into its own screens, so the
  // destination has to be one of them.
  subCore->ShowScreen(_transition.Destination());
  UICore* own = Core();
  if (!own) return;
  // Hide empties the own core's stack, while Back leaves it as it is when it holds fewer than two
  // screens. Nothing matches neither branch.
  if (_transitionType == TransitionType::Hide) own->Hide();
  else if (_transitionType == TransitionType::Back) own->Back();
}

}  // namespace UIC
