// Reading, writing and copying all designer fields of a registered type, bases included.
#pragma once

#include <string>

#include "engine/content/field_info.h"

namespace engine {

struct TypeInfo;
class ReadContext;
class CopyContext;

// Sets the fields of `object` (pointing at `type`) from a JSON object of field values; fields
// not named keep their values. With `object` nullptr the values are only checked.
void ReadFields(const TypeInfo& type, void* object, const Json& fields, ReadContext& ctx);
// Every field, the bases' first, as a JSON object.
Json WriteFields(const TypeInfo& type, const void* object, const TypeRegistry& types);
void CopyFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx);

// The kind of a JSON value for messages: "a string", "a list", "null" and so on.
std::string DescribeJson(const Json& value);

}  // namespace engine
