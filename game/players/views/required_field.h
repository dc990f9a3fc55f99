// The target of a designer-set handle, for the followers and views: a missing one is a
// configuration fault, reported at the point of use naming the component, its object and the
// field, so a log line says which template to fix.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/component_fault.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace GameLogic::Components {

template <class T>
T& RequiredField(const engine::Handle<T>& field, const engine::Component& holder, std::string_view name) {
  if (T* target = field.Lock()) return *target;
  throw engine::MissingReferenceError(
      engine::ComponentFault(holder, std::string(name) + (field.Address() ? " has been destroyed" : " is not set")));
}

}  // namespace GameLogic::Components
