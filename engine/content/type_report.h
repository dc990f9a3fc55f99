// The registry as designers and tools read it: one JSON object per type and per enum, with
// each field's name, type, help and default (the value in a default-constructed object).
#pragma once

#include <string>
#include <vector>

namespace engine {

class TypeRegistry;

// One line of JSON per type, in registration order, then one per enum. Fields and methods of
// the bases are listed with the type's own, bases first.
std::vector<std::string> DescribeTypes(const TypeRegistry& types);

}  // namespace engine
