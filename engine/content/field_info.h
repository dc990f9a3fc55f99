// Description of one designer field of a registered type.
#pragma once

#include <string>

namespace engine {

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::string help;
};

}  // namespace engine
