// Description of one designer field of a registered type: its name, help text, the
// operations of its value type, and where the member sits in an object.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class TypeRegistry;
class ReadContext;
class CopyContext;

// Content files keep their key order, so problems are reported in file order.
using Json = nlohmann::ordered_json;

// What every field of one value type shares. `value` points at a value of that type.
struct ValueOps {
  // The type as the validator prints it: "int", "list<IntReference>", "asset<IntVariable>".
  std::string (*describe)(const TypeRegistry& types);
  // Sets `value` from its JSON form; problems go to `ctx`, and the value may then be partly set.
  void (*read)(void* value, const Json& in, ReadContext& ctx);
  // Sets `out` (null on entry) to the JSON form of `value`; references inside a scene or template
  // are written as null.
  void (*write)(const void* value, const TypeRegistry& types, Json& out);
  // Copies `from` into `to`, remapping references that point inside the tree being copied.
  void (*copy)(const void* from, void* to, CopyContext& ctx);
  // A default value, to check JSON without an object to read it into.
  std::shared_ptr<void> (*make)();
};

struct FieldInfo {
  std::string name;
  std::string help;
  const ValueOps* ops = nullptr;
  // Address of the member in `object`, which points at the declaring registered type.
  std::function<void*(void* object)> member;
  // Set for fields with a range: why a value read from content is refused, empty when it fits.
  std::function<std::string(const void* value)> check;
  // The range itself, for the type report; meaningful when `check` is set.
  double min = 0.0;
  double max = 0.0;
  // Set for text fields that name a content file: the value plus this extension, such as
  // ".glb" for "models/racer" (see TypeBuilder::NamesFile).
  std::string fileExtension;
};

}  // namespace engine
