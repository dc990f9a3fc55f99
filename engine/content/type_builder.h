// Registration of a type's base, designer fields and designer-callable methods:
//
//   types.Add<IntVariable>("IntVariable", "GameCore.Variables")
//       .Base<AIntVariable>()
//       .Field("_value", &AVariable<int>::_value, "the initial value");
//
// Include this header where types are registered; engine/content/field_traits.h lists the
// supported field value types.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/content/asset.h"
#include "engine/content/field_traits.h"
#include "engine/content/type_registry.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  // The registered base type; it must have been added before. Its fields and methods are
  // inherited.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    info_.base = registry_.template Of<B>();
    if (!info_.base) throw std::logic_error(info_.name + ": base type registered after it or not at all");
    info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
  }

  // Marks a type that designers may not create (C++ abstract types are so already).
  TypeBuilder& Abstract() {
    info_.abstract = true;
    info_.addComponent = nullptr;
    info_.createAsset = nullptr;
    info_.makeDefault = nullptr;
    return *this;
  }

  // A designer field; the member may be declared in a base class of T.
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member, std::string help) {
    static_assert(std::is_base_of_v<C, T>, "the field's member belongs to another class");
    void* probe = nullptr;
    if (info_.FindField(name, probe)) throw std::logic_error(info_.name + ": field registered twice: " + name);
    info_.fields.push_back({std::move(name), std::move(help), &ValueOpsOf<M>(),
                            [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); },
                            nullptr, 0.0, 0.0, {}});
    return *this;
  }

  // A number field whose content value must lie within [min, max]; others are refused with
  // the field's JSON path.
  template <class M, class C>
    requires std::is_arithmetic_v<M>
  TypeBuilder& Field(std::string name, M C::*member, std::string help, M min, M max) {
    Field(std::move(name), member, std::move(help));
    info_.fields.back().min = static_cast<double>(min);
    info_.fields.back().max = static_cast<double>(max);
    info_.fields.back().check = [min, max](const void* value) -> std::string {
      const M v = *static_cast<const M*>(value);
      if (v >= min && v <= max) return {};
      return field_io::OutsideRange(static_cast<double>(v), static_cast<double>(min), static_cast<double>(max));
    };
    return *this;
  }

  // The field added last is a text naming a content file without its extension, such as a
  // mesh's "models/racer" for models/racer.glb: a value that is set must be a content path whose
  // file is in the pack.
  TypeBuilder& NamesFile(std::string extension) {
    if (info_.fields.empty() || info_.fields.back().ops != &ValueOpsOf<std::string>())
      throw std::logic_error(info_.name + ": NamesFile follows a text field");
    info_.fields.back().fileExtension = std::move(extension);
    return *this;
  }

  // A field holding a number indirectly (a reference to a shared variable, say) whose number
  // must lie within [min, max]: `numberOf(value)` gives it, or nullopt when there is none to
  // check (a reference that is not set reports itself).
  template <class M, class C, class N, class F>
    requires std::is_arithmetic_v<N> && std::is_invocable_r_v<std::optional<N>, F, const M&>
  TypeBuilder& Field(std::string name, M C::*member, std::string help, N min, N max, F numberOf) {
    Field(std::move(name), member, std::move(help));
    info_.fields.back().min = static_cast<double>(min);
    info_.fields.back().max = static_cast<double>(max);
    info_.fields.back().check = [min, max, numberOf](const void* value) -> std::string {
      const std::optional<N> v = numberOf(*static_cast<const M*>(value));
      if (!v || (*v >= min && *v <= max)) return {};
      return field_io::OutsideRange(static_cast<double>(*v), static_cast<double>(min), static_cast<double>(max));
    };
    return *this;
  }

  // A data asset made from the description record R (added before): content gives R's fields,
  // and `make` builds the asset from them, throwing a std::exception whose what() says why the
  // description cannot be used. R's fields hold values only, no references.
  template <class R>
  TypeBuilder& MadeFrom(std::unique_ptr<T> (*make)(const R&)) {
    static_assert(std::is_base_of_v<Asset, T>, "only data assets are made from a description");
    const TypeInfo* record = registry_.template Of<R>();
    if (!record || record->kind != TypeKind::Record || !record->makeDefault)
      throw std::logic_error(info_.name + ": its description must be a record type added before it");
    info_.description = record;
    info_.build = [make](const void* d) -> std::unique_ptr<Asset> { return make(*static_cast<const R*>(d)); };
    return *this;
  }

  // A check of a loaded data asset that looks past single fields (a list that must not be
  // empty, a reference that must be set): `check` returns the field at fault and why, or an
  // empty reason. Validation of a pack runs it, so a pack that validates also starts.
  TypeBuilder& Check(std::pair<std::string, std::string> (*check)(const T&)) {
    static_assert(std::is_base_of_v<Asset, T>, "checks run on loaded data assets");
    info_.check = [check](const void* object) { return check(*static_cast<const T*>(object)); };
    return *this;
  }

  // A designer-callable method without argument, or with one int, float, bool or string.
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Trackable, T>,
                  "methods belong to components and data assets");
    info_.methods.push_back({std::move(name), MethodArgType::None,
                             [fn](Trackable& self, const MethodArg&) { (AsT(self).*fn)(); }});
    return *this;
  }
  template <class C, class A>
  TypeBuilder& Method(std::string name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Trackable, T>,
                  "methods belong to components and data assets");
    using Arg = std::remove_cvref_t<A>;
    info_.methods.push_back({std::move(name), MethodArgTypeOf<Arg>(), [fn](Trackable& self, const MethodArg& arg) {
                               (AsT(self).*fn)(std::get<Arg>(arg));
                             }});
    return *this;
  }

  TypeInfo& Info() { return info_; }

 private:
  // The target as a T: a target of exactly T (a delayed call on its own host, most listeners)
  // skips the search through the class tree; any other must be derived from T (std::bad_cast).
  static T& AsT(Trackable& self) {
    if (typeid(self) == typeid(T)) return static_cast<T&>(self);
    return dynamic_cast<T&>(self);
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
  if constexpr (std::is_base_of_v<Trackable, T>)
    info->fromTrackable = [](Trackable& t) -> void* { return static_cast<void*>(&dynamic_cast<T&>(t)); };
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->makeDefault = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    if constexpr (std::is_base_of_v<Component, T>)
      info->addComponent = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
    else if constexpr (std::is_base_of_v<Asset, T>)
      info->createAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
  }
  TypeInfo& ref = Insert(std::move(info));
  return TypeBuilder<T>(*this, ref);
}

}  // namespace engine
