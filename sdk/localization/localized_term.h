// One entry of a localization table: a term and its text in the table's language.
#pragma once

#include <string>

namespace engine {
class TypeRegistry;
}

namespace sdk {

struct LocalizedTerm {
  static void Register(engine::TypeRegistry& types);

  std::string Term;
  std::string Text;
};

}  // namespace sdk
