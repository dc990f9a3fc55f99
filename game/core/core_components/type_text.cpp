/*
 * Names a type for messages, preferring the registered name and falling back to the demangled C++
 * name, or to the raw one if demangling fails.
 */
#include "game/core/core_components/type_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>

#include "engine/content/type_registry.h"

namespace GameCore::CoreComponents {

std::string TypeText(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && readable ? readable : type.name();
  // The demangler allocates with malloc, so the buffer is freed here, after the copy; freeing null
  // is allowed.
  std::free(readable);
  return text;
}

std::string TypeText(const engine::TypeRegistry& types, const std::type_info& type) {
  const engine::TypeInfo* info = types.Find(std::type_index(type));
  return info ? info->name : TypeText(type);
}

}  // namespace GameCore::CoreComponents
