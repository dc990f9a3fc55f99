/*
 * Forwards trigger and bool names unchanged to the model's animator. The handle is resolved on
 * every call, so an animator set later is picked up by the next one.
 */
#include "game/players/views/view_data.h"

#include "engine/content/type_builder.h"
#include "game/players/views/required_field.h"

namespace GameLogic::BaseObjectViews {

void ViewData::Register(engine::TypeRegistry& types) {
  // Only SetAnimTrigger is registered as a method by name; SetAnimBool is not.
  types.Add<ViewData>("ViewData", "GameLogic.BaseObjectViews")
      .Field("_animator", &ViewData::_animator, "the model's animator, driven by trigger and bool names")
      .Method("SetAnimTrigger", &ViewData::SetAnimTrigger);
}

void ViewData::SetAnimTrigger(const std::string& trigger) {
  Components::RequiredField(_animator, *this, "_animator").SetTrigger(trigger);
}

void ViewData::SetAnimBool(const std::string& name, bool value) {
  Components::RequiredField(_animator, *this, "_animator").SetBool(name, value);
}

}  // namespace GameLogic::BaseObjectViews
