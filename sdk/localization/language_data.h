// One language of the localization tables: the name players see and pick by, its code
// ("en", "ru") and whether it is offered.
#pragma once

#include <string>

namespace engine {
class TypeRegistry;
}

namespace sdk {

struct LanguageData {
  static void Register(engine::TypeRegistry& types);

  std::string Name;
  std::string Code;
  bool Enabled = true;
};

}  // namespace sdk
