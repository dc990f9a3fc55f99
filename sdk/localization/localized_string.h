// A designer field naming a localized term; its text follows the current language.
#pragma once

#include <string>

namespace engine {
class TypeRegistry;
}

namespace sdk {

class Localization;

struct LocalizedString {
  static void Register(engine::TypeRegistry& types);

  // The text in the current language (the term itself when the table lacks it).
  const std::string& ToString(const Localization& localization) const;

  std::string mTerm;
};

}  // namespace sdk
