/*
 * Describes registered types as JSON text, one compact line per type and then one per enum. A
 * type's line joins its inherited and own members, and takes default values from a freshly made
 * object.
 */
#include "engine/content/type_report.h"

#include <nlohmann/json.hpp>

#include "engine/content/field_io.h"
#include "engine/content/type_registry.h"

namespace engine {

namespace {

// Inserting at the front reverses the climb: for C derived from B derived from A, the result is A,
// B, C.
std::vector<const TypeInfo*> BasesFirst(const TypeInfo& type) {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
  return chain;
}

}  // namespace

std::vector<std::string> DescribeTypes(const TypeRegistry& types) {
  std::vector<std::string> lines;
  for (const auto& type : types.All()) {
    Json line = Json::object();
    line["type"] = type->name;
    line["namespace"] = type->ns;
    // A type without a base gets JSON null, so the key is present on each type's line.
    line["base"] = type->base ? Json(type->base->name) : Json();
    line["kind"] = TypeKindName(type->kind);
    if (type->abstract) line["abstract"] = true;
    // An asset made from a description takes the description's fields.
    const TypeInfo& shown = type->description ? *type->description : *type;
    // Abstract types have no default object, so no defaults.
    const auto object = shown.abstract || !shown.makeDefault ? nullptr : shown.makeDefault();
    const Json defaults = object ? WriteFields(shown, object.get(), types) : Json();
    Json fields = Json::array();
    Json methods = Json::array();
    for (const TypeInfo* t : BasesFirst(shown))
      for (const FieldInfo& f : t->fields) {
        Json field = {{"name", f.name}, {"type", f.ops->describe(types)}, {"help", f.help}};
        // Looked up by name in the one object written above, which also holds inherited fields.
        if (object) field["default"] = defaults[f.name];
        // Fields without a check have no limits to show. One registered with 0 and 10 gets the
        // range [0.0, 10.0].
        if (f.check) field["range"] = {f.min, f.max};
        fields.push_back(std::move(field));
      }
    // Uses the type itself, not its description: methods are called on the finished asset, while
    // the fields above fill the record.
    for (const TypeInfo* t : BasesFirst(*type))
      for (const MethodInfo& m : t->methods)
        methods.push_back({{"name", m.name}, {"arg", MethodArgTypeName(m.argType)}});
    line["fields"] = std::move(fields);
    line["methods"] = std::move(methods);
    // An indent of -1 keeps the text on one line, and invalid UTF-8 in a name or help text is
    // replaced instead of making dump throw.
    lines.push_back(line.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  for (const auto& e : types.AllEnums()) {
    Json values = Json::array();
    // Lists names without numbers, since content writes enum values by name.
    for (const auto& [name, value] : e->values) values.push_back(name);
    const Json line = {{"type", e->name}, {"kind", "enum"}, {"values", std::move(values)}};
    lines.push_back(line.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  return lines;
}

}  // namespace engine
