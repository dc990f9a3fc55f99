// The one registry of component, data-asset and record types: their names, bases, designer
// fields and designer-callable methods. Content loading, validation, template copies,
// delayed calls and designer-bound events all read it. Built once at start-up, then read only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/content/field_info.h"
#include "engine/core/life.h"

namespace engine {

class Component;
class Asset;

enum class TypeKind { Component, Asset, Record };
std::string_view TypeKindName(TypeKind kind);

// The fixed argument a designer binds to a one-argument method.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class MethodArgType { None, Int, Float, Bool, String };
std::string_view MethodArgTypeName(MethodArgType type);

struct MethodInfo {
  std::string name;
  MethodArgType argType = MethodArgType::None;
  std::function<void(Trackable& self, const MethodArg& arg)> call;
};

struct TypeInfo {
  std::string name;
  std::string ns;
  const TypeInfo* base = nullptr;
  TypeKind kind = TypeKind::Record;
  bool abstract = false;
  std::type_index cppType = typeid(void);
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // This type's method of that name, or the nearest base's.
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  // Starts the description of T; the builder adds its base, fields and methods.
  template <class T>
  TypeBuilder<T> Add(std::string name, std::string ns);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Of() const { return Find(std::type_index(typeid(T))); }
  // Every type, in registration order.
  const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

 private:
  TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  // The registered base type; it must have been added before.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = registry_.Of<B>();
    return *this;
  }
  TypeBuilder& Abstract() {
    info_.abstract = true;
    return *this;
  }

  TypeBuilder& Method(std::string name, void (T::*fn)()) {
    info_.methods.push_back({std::move(name), MethodArgType::None,
                             [fn](Trackable& self, const MethodArg&) { (dynamic_cast<T&>(self).*fn)(); }});
    return *this;
  }
  template <class A>
  TypeBuilder& Method(std::string name, void (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.methods.push_back({std::move(name), ArgTypeOf<Arg>(), [fn](Trackable& self, const MethodArg& arg) {
                               (dynamic_cast<T&>(self).*fn)(std::get<Arg>(arg));
                             }});
    return *this;
  }

  TypeInfo& Info() { return info_; }

 private:
  template <class Arg>
  static constexpr MethodArgType ArgTypeOf() {
    if constexpr (std::is_same_v<Arg, int>) return MethodArgType::Int;
    else if constexpr (std::is_same_v<Arg, float>) return MethodArgType::Float;
    else if constexpr (std::is_same_v<Arg, bool>) return MethodArgType::Bool;
    else {
      static_assert(std::is_same_v<Arg, std::string>, "designer methods take int, float, bool or string");
      return MethodArgType::String;
    }
  }
  TypeRegistry& registry_;
  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Add(std::string name, std::string ns) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->ns = std::move(ns);
  info->cppType = std::type_index(typeid(T));
  if constexpr (std::is_base_of_v<Component, T>) info->kind = TypeKind::Component;
  else if constexpr (std::is_base_of_v<Asset, T>) info->kind = TypeKind::Asset;
  else info->kind = TypeKind::Record;
  info->abstract = std::is_abstract_v<T>;
  TypeInfo& ref = Insert(std::move(info));
  return TypeBuilder<T>(*this, ref);
}

}  // namespace engine
