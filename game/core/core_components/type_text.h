// The readable, namespace-qualified name of a type, for messages and default object text.
#pragma once

#include <string>
#include <typeinfo>

namespace GameCore::CoreComponents {

std::string TypeText(const std::type_info& type);

}  // namespace GameCore::CoreComponents
