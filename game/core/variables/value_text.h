// The text of a shared value, as a variable's ToString gives it: "True"/"False", decimal
// digits, a float in general format with up to seven significant digits, the string itself,
// and for objects their own text (a scene object's name, else the object's type name).
// A missing object has no text: asking for it throws engine::MissingReferenceError.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "game/core/core_components/type_text.h"

namespace GameCore::Variables {

std::string ValueText(bool value);
std::string ValueText(int value);
std::string ValueText(float value);
std::string ValueText(const std::string& value);
std::string ValueText(const engine::Handle<engine::SceneObject>& value);

template <class X>
std::string ValueText(const std::shared_ptr<X>& value) {
  if (!value) throw engine::MissingReferenceError("the variable holds no object");
  return CoreComponents::TypeText(typeid(*value));
}

}  // namespace GameCore::Variables
