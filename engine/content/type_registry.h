// The one registry of component, data-asset and record types: their names, bases, designer
// fields and designer-callable methods, and the enums their fields use. Content loading,
// validation, template copies, delayed calls and designer-bound events all read it. Built once
// at start-up, then read only. Types are added with Add<T>() of engine/content/type_builder.h.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/content/field_info.h"
#include "engine/core/life.h"

namespace engine {

class Component;
class Asset;
class SceneObject;

enum class TypeKind { Component, Asset, Record };
std::string_view TypeKindName(TypeKind kind);

// The fixed argument a designer binds to a one-argument method.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class MethodArgType { None, Int, Float, Bool, String };
std::string_view MethodArgTypeName(MethodArgType type);

template <class Arg>
constexpr MethodArgType MethodArgTypeOf() {
  if constexpr (std::is_same_v<Arg, int>) return MethodArgType::Int;
  else if constexpr (std::is_same_v<Arg, float>) return MethodArgType::Float;
  else if constexpr (std::is_same_v<Arg, bool>) return MethodArgType::Bool;
  else {
    static_assert(std::is_same_v<Arg, std::string>, "designer methods take int, float, bool or string");
    return MethodArgType::String;
  }
}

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
  std::vector<FieldInfo> fields;  // this type's own, without the bases'
  std::vector<MethodInfo> methods;

  // A pointer to this type as a pointer to `base` (the two may differ under multiple inheritance).
  std::function<void*(void*)> toBase;
  // A component or asset of this type (or a derived one) as a pointer to this type.
  std::function<void*(Trackable&)> fromTrackable;
  // Set for concrete types only.
  std::function<Component&(SceneObject&)> addComponent;
  std::function<std::unique_ptr<Asset>()> createAsset;
  std::function<std::shared_ptr<void>()> makeDefault;
  // Data assets made whole from a description record instead of default-constructed and filled
  // in (an AudioMixer from its groups and parameters): content gives the record's fields, and
  // `build` makes the asset from the filled record or throws std::exception saying why not.
  const TypeInfo* description = nullptr;
  std::function<std::unique_ptr<Asset>(const void* description)> build;
  // What play would refuse in a loaded data asset of this type, checked when a pack is
  // validated: the field at fault and why, or an empty reason. `object` points at this type.
  std::function<std::pair<std::string, std::string>(const void* object)> check;

  // This type's method of that name, or the nearest base's.
  const MethodInfo* FindMethod(std::string_view method) const;
  // The field of that name declared here or in a base; `object` (pointing at this type) is
  // moved to the declaring type, so `field->member(object)` is the member.
  const FieldInfo* FindField(std::string_view field, void*& object) const;
  bool IsA(const TypeInfo& other) const;
};

struct EnumInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  std::vector<std::pair<std::string, int64_t>> values;

  const std::string* NameOf(int64_t value) const;
  const int64_t* ValueOf(std::string_view name) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  // Starts the description of T; the builder adds its base, fields and methods.
  template <class T>
  TypeBuilder<T> Add(std::string name, std::string ns);

  // An enum whose fields are written by value name in content.
  template <class E>
  void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    info->cppType = std::type_index(typeid(E));
    for (const auto& [valueName, value] : values) info->values.emplace_back(valueName, static_cast<int64_t>(value));
    InsertEnum(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Of() const { return Find(std::type_index(typeid(T))); }
  // Every type, in registration order.
  const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

  const EnumInfo* FindEnum(std::type_index type) const;
  const std::vector<std::unique_ptr<EnumInfo>>& AllEnums() const { return enums_; }

 private:
  TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
  void InsertEnum(std::unique_ptr<EnumInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
};

}  // namespace engine
