// Readable names of types, for messages and for the default text of an object.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {
class TypeRegistry;
}

namespace GameCore::CoreComponents {

// The namespace-qualified C++ name.
std::string TypeText(const std::type_info& type);
// The registered name, else the C++ name.
std::string TypeText(const engine::TypeRegistry& types, const std::type_info& type);

}  // namespace GameCore::CoreComponents
