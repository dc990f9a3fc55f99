/*
 * Moves the fields of a registered object to and from JSON, or into another object, by calling the
 * operations of each field's value type. Reading goes by the keys in the file, while writing and
 * copying walk the registered fields from the root base down. A record field leads back into
 * ReadFields through its read operation, so nesting in the file becomes recursion here.
 */
#include "engine/content/field_io.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_path.h"
#include "engine/content/field_context.h"
#include "engine/content/type_registry.h"
#include "engine/content/quote.h"

namespace engine {

namespace {

// Counted in path segments, where a field name and a list index are one each, so records nested
// through lists stop after about 200 of them.
constexpr size_t kMaxValueDepth = 400;

// The chain from the root base down to `type`, each with `object` moved to it.
template <class P>
std::vector<std::pair<const TypeInfo*, P>> Chain(const TypeInfo& type, P object) {
  std::vector<std::pair<const TypeInfo*, P>> chain;
  void* at = const_cast<void*>(static_cast<const void*>(object));
  for (const TypeInfo* t = &type; t; t = t->base) {
    chain.emplace_back(t, static_cast<P>(at));
    // A base may start at another address than the type derived from it, so the pointer is moved
    // at each step.
    if (t->base) at = t->toBase(at);
  }
  return {chain.rbegin(), chain.rend()};
}

// The text "models/racer" with the extension ".glb" asks for models/racer.glb; an empty text names
// no file and passes.
void RequireNamedFile(const std::string& value, const FieldInfo& field, ReadContext& ctx) {
  if (value.empty()) return;
  if (std::string problem = ContentPathProblem(value); !problem.empty()) {
    ctx.Error(std::move(problem));
    return;
  }
  if (value.ends_with(field.fileExtension)) {
    ctx.Error(Quote(value) + " ends in " + Quote(field.fileExtension) + "; the path goes without it");
    return;
  }
  ctx.RequireFile(value + field.fileExtension);
}

}  // namespace

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
  }
  return "an unknown value";
}

void ReadFields(const TypeInfo& type, void* object, const Json& fields, ReadContext& ctx) {
  // Records may hold lists of themselves; the stack must not follow a file's nesting forever.
  if (ctx.Path().size() > kMaxValueDepth) {
    ctx.Error("values are nested deeper than " + std::to_string(kMaxValueDepth) + " levels");
    return;
  }
  if (!fields.is_object()) {
    ctx.Error("expected an object of " + type.name + " fields, got " + DescribeJson(fields));
    return;
  }
  for (const auto& [key, value] : fields.items()) {
    PathScope scope(ctx, key);
    // The lookup gets its own copy of the pointer: member() needs the address of the declaring
    // type, and the next key must start from `object` again.
    void* owner = object;
    const FieldInfo* field = type.FindField(key, owner);
    if (!field) {
      ctx.Error("unknown field " + Quote(key) + " of " + type.name);
      continue;
    }
    // Without an object the value is read into a default one, so the checks below still have a
    // value to look at.
    const auto scratch = owner ? nullptr : field->ops->make();
    void* target = owner ? field->member(owner) : scratch.get();
    field->ops->read(target, value, ctx);
    // A value that could not be read keeps its default, which is in range.
    if (field->check && !ctx.Building())
      if (std::string why = field->check(target); !why.empty()) ctx.Error(std::move(why));
    if (!field->fileExtension.empty()) RequireNamedFile(*static_cast<const std::string*>(target), *field, ctx);
  }
}

Json WriteFields(const TypeInfo& type, const void* object, const TypeRegistry& types) {
  Json out = Json::object();
  for (const auto& [t, at] : Chain(type, object))
    for (const FieldInfo& f : t->fields) f.ops->write(f.member(const_cast<void*>(at)), types, out[f.name]);
  return out;
}

void CopyFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx) {
  // Both objects must be of `type`; the two chains then match entry by entry.
  const auto source = Chain(type, from);
  const auto target = Chain(type, to);
  for (size_t i = 0; i < source.size(); ++i)
    for (const FieldInfo& f : source[i].first->fields)
      f.ops->copy(f.member(const_cast<void*>(source[i].second)), f.member(target[i].second), ctx);
}

}  // namespace engine
