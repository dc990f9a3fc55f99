/*
 * Looks up registered types, enums, fields and methods, and stores new registrations. Types link
 * to their base by pointer, so member searches climb from the derived type upwards. The registry
 * owns the entries, while its maps hold plain pointers for lookup by name or C++ type. Lookups
 * return null when nothing matches.
 */
#include "engine/content/type_registry.h"

#include <stdexcept>

namespace engine {

std::string_view TypeKindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::Component: return "component";
    case TypeKind::Asset: return "asset";
    case TypeKind::Record: return "record";
  }
  return "record";
}

std::string_view MethodArgTypeName(MethodArgType type) {
  switch (type) {
    case MethodArgType::None: return "none";
    case MethodArgType::Int: return "int";
    case MethodArgType::Float: return "float";
    case MethodArgType::Bool: return "bool";
    case MethodArgType::String: return "string";
  }
  return "none";
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

// Moves a local pointer up one base at a time and writes it back only on a hit, so `object` is
// unchanged when the field is missing. A null object stays null, which allows a search by name
// alone.
const FieldInfo* TypeInfo::FindField(std::string_view field, void*& object) const {
  void* at = object;
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields)
      if (f.name == field) {
        object = at;
        return &f;
      }
    if (t->base && at) at = t->toBase(at);
  }
  return nullptr;
}

// Compares addresses, which works because a class has a single entry in a registry. A type counts
// as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// If two names share a value, the one listed first is returned.
const std::string* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [name, v] : values)
    if (v == value) return &name;
  return nullptr;
}

const int64_t* EnumInfo::ValueOf(std::string_view name) const {
  for (const auto& [n, v] : values)
    if (n == name) return &v;
  return nullptr;
}

// Both checks come before the first change, so a refused type leaves the registry as it was. The
// entry lives on the heap, so the returned reference and the map pointers survive growth of
// types_.
TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
  if (byName_.count(info->name)) throw std::logic_error("type registered twice: " + info->name);
  if (byType_.count(info->cppType)) throw std::logic_error("class registered under two names: " + info->name);
  TypeInfo& ref = *info;
  byName_[ref.name] = &ref;
  byType_[ref.cppType] = &ref;
  types_.push_back(std::move(info));
  return ref;
}

void TypeRegistry::InsertEnum(std::unique_ptr<EnumInfo> info) {
  if (enumsByType_.count(info->cppType)) throw std::logic_error("enum registered twice: " + info->name);
  enumsByType_[info->cppType] = info.get();
  enums_.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enumsByType_.find(type);
  return it == enumsByType_.end() ? nullptr : it->second;
}

}  // namespace engine
