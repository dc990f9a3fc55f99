/*
 * Joins the names of the missing parts into one warning about the transition and tells the caller
 * whether to give up binding.
 */
#include "game/ui_core/transitions/unset_fields_warning.h"

#include <string>

#include "engine/core/component_fault.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/ui_core/screen_logic_extension.h"
#include "game/ui_core/ui_core.h"

namespace UIC {

bool WarnUnsetFields(ScreenLogicExtension& transition, std::initializer_list<std::pair<const char*, bool>> parts) {
  std::string missing;
  // With button and destination missing this builds "no button, no destination"; the text stays
  // empty when nothing is missing, which is the test below.
  for (const auto& [name, isMissing] : parts)
    if (isMissing) missing += (missing.empty() ? "no " : ", no ") + std::string(name);
  if (missing.empty()) return false;
  UICore::UICWarinigMessage(transition.World(),
                            engine::ComponentFault(transition, missing + " set, so it does nothing"),
                            transition.Object());
  return true;
}

}  // namespace UIC
