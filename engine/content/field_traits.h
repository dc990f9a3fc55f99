// How each designer field value type is read from content, written, copied and described.
// FieldTraits<M> covers: bool, int, float, std::string, Vec2/Vec3/Vec4, Quat, Color, Curve,
// LayerMask, TemplateRef, registered enums, std::vector<X> of any of these, registered records
// by value, Handle<A> of a data asset (Handle<AudioClip>: a sound file), Handle<SceneObject>,
// Handle<C> of a component, Handle<AudioMixerGroup> of a mixer asset, and Event<> / Event<X>.
// Included by type_builder.h; game code does not use it directly. It sees only the JSON forward
// declarations, since every type registration includes it: whatever touches a JSON value is out of
// line in field_traits.cpp.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_mixer_group.h"
#include "engine/content/asset.h"
#include "engine/content/curve.h"
#include "engine/content/event.h"
#include "engine/content/field_context.h"
#include "engine/content/field_info.h"
#include "engine/content/field_io.h"
#include "engine/content/layer_mask.h"
#include "engine/content/template_ref.h"
#include "engine/content/type_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace engine {

namespace field_io {

// Readers of the plain value types; each records its problem in `ctx`, leaves `v` alone and
// returns false when the JSON does not fit.
bool Read(bool& v, const Json& in, ReadContext& ctx);
bool Read(int& v, const Json& in, ReadContext& ctx);
bool Read(float& v, const Json& in, ReadContext& ctx);
bool Read(std::string& v, const Json& in, ReadContext& ctx);
bool Read(Vec2& v, const Json& in, ReadContext& ctx);
bool Read(Vec3& v, const Json& in, ReadContext& ctx);
bool Read(Vec4& v, const Json& in, ReadContext& ctx);
bool Read(Quat& v, const Json& in, ReadContext& ctx);
bool Read(Color& v, const Json& in, ReadContext& ctx);
bool Read(Curve& v, const Json& in, ReadContext& ctx);
bool Read(LayerMask& v, const Json& in, ReadContext& ctx);
bool Read(TemplateRef& v, const Json& in, ReadContext& ctx);

void Write(bool v, Json& out);
void Write(int v, Json& out);
void Write(float v, Json& out);
void Write(const std::string& v, Json& out);
void Write(const Vec2& v, Json& out);
void Write(const Vec3& v, Json& out);
void Write(const Vec4& v, Json& out);
void Write(const Quat& v, Json& out);
void Write(const Color& v, Json& out);
void Write(const Curve& v, Json& out);
void Write(const LayerMask& v, Json& out);
void Write(const TemplateRef& v, Json& out);

// Names of the plain value types as the validator prints them.
const char* Name(const bool*);
const char* Name(const int*);
const char* Name(const float*);
const char* Name(const std::string*);
const char* Name(const Vec2*);
const char* Name(const Vec3*);
const char* Name(const Vec4*);
const char* Name(const Quat*);
const char* Name(const Color*);
const char* Name(const Curve*);
const char* Name(const LayerMask*);
const char* Name(const TemplateRef*);

// "@path" (or "path") of a data asset fitting `expected` (nullptr: any). False after recording
// the problem; `*asset` is the asset (see ReadContext::ResolveAsset), nullptr for null JSON or
// when checking.
bool ReadAssetRef(const Json& in, const TypeInfo* expected, ReadContext& ctx, Asset** asset);
// "#Object/Path" or "#Object/Path:Type" inside the scene or template. `component` nullptr
// with `wantComponent` false asks for the object itself.
void ReadTreeRef(const Json& in, const TypeInfo* component, bool wantComponent, ReadContext& ctx,
                 std::function<void(Trackable&)> assign);

void ReadEvent(EventBase& event, MethodArgType eventArg, const Json& in, ReadContext& ctx);
void WriteEvent(const EventBase& event, Json& out);
void CopyEvent(const EventBase& from, EventBase& to, CopyContext& ctx);

void ReadEnum(const EnumInfo* info, const std::string& cppName, int64_t& v, const Json& in, ReadContext& ctx);
void WriteEnum(const EnumInfo* info, int64_t v, Json& out);
void ReadRecord(const TypeInfo* type, const std::string& cppName, void* record, const Json& in, ReadContext& ctx);
// Every field of the record; null when its type is not registered.
void WriteRecord(const TypeInfo* type, const void* record, const TypeRegistry& types, Json& out);
// "@path" of a data asset.
void WriteAssetRef(const Asset& asset, Json& out);

// A list read element by element: `resize` sizes it before any element is read, since
// references bound later point at the elements.
void ReadList(void* list, const Json& in, ReadContext& ctx, void (*resize)(void* list, size_t size),
              void (*readAt)(void* list, size_t i, const Json& in, ReadContext& ctx));
void WriteList(const void* list, size_t size, const TypeRegistry& types, Json& out,
               void (*writeAt)(const void* list, size_t i, const TypeRegistry& types, Json& out));

std::string RegisteredName(const TypeInfo* type, const char* fallback);

// Why `value` is refused by a field that takes [min, max]: "1.5 is not between 0 and 1".
std::string OutsideRange(double value, double min, double max);

// "@mixers/game:Music": the group of that name in the mixer asset at that path, or null.
void ReadMixerGroup(Handle<AudioMixerGroup>& group, const Json& in, ReadContext& ctx);

}  // namespace field_io

// Registered records embedded by value: every class type not matched below.
template <class M, class = void>
struct FieldTraits {
  static_assert(std::is_class_v<M> && std::is_default_constructible_v<M>,
                "unsupported designer field type; see engine/content/field_traits.h");
  static std::string Describe(const TypeRegistry& t) { return field_io::RegisteredName(t.Of<M>(), typeid(M).name()); }
  static void Read(M& v, const Json& in, ReadContext& ctx) {
    field_io::ReadRecord(ctx.Types().Of<M>(), typeid(M).name(), &v, in, ctx);
  }
  static void Write(const M& v, const TypeRegistry& t, Json& out) { field_io::WriteRecord(t.Of<M>(), &v, t, out); }
  static void Copy(const M& from, M& to, CopyContext& ctx) {
    if (const TypeInfo* info = ctx.Types().Of<M>()) CopyFields(*info, &from, &to, ctx);
  }
};

// Values copied as they are.
template <class M>
struct PlainFieldTraits {
  static std::string Describe(const TypeRegistry&) { return field_io::Name(static_cast<const M*>(nullptr)); }
  static void Read(M& v, const Json& in, ReadContext& ctx) { field_io::Read(v, in, ctx); }
  static void Write(const M& v, const TypeRegistry&, Json& out) { field_io::Write(v, out); }
  static void Copy(const M& from, M& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {};
template <>
struct FieldTraits<int> : PlainFieldTraits<int> {};
template <>
struct FieldTraits<float> : PlainFieldTraits<float> {};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {};
template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {};
template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {};
template <>
struct FieldTraits<Vec4> : PlainFieldTraits<Vec4> {};
template <>
struct FieldTraits<Quat> : PlainFieldTraits<Quat> {};
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {};
template <>
struct FieldTraits<Curve> : PlainFieldTraits<Curve> {};
template <>
struct FieldTraits<LayerMask> : PlainFieldTraits<LayerMask> {};
template <>
struct FieldTraits<TemplateRef> : PlainFieldTraits<TemplateRef> {};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Describe(const TypeRegistry& t) {
    const EnumInfo* info = t.FindEnum(typeid(E));
    return "enum<" + (info ? info->name : std::string(typeid(E).name())) + ">";
  }
  static void Read(E& v, const Json& in, ReadContext& ctx) {
    int64_t raw = static_cast<int64_t>(v);
    field_io::ReadEnum(ctx.Types().FindEnum(typeid(E)), typeid(E).name(), raw, in, ctx);
    v = static_cast<E>(raw);
  }
  static void Write(const E& v, const TypeRegistry& t, Json& out) {
    field_io::WriteEnum(t.FindEnum(typeid(E)), static_cast<int64_t>(v), out);
  }
  static void Copy(const E& from, E& to, CopyContext&) { to = from; }
};

template <class X>
struct FieldTraits<std::vector<X>> {
  static std::string Describe(const TypeRegistry& t) { return "list<" + FieldTraits<X>::Describe(t) + ">"; }
  static void Read(std::vector<X>& v, const Json& in, ReadContext& ctx) {
    field_io::ReadList(
        &v, in, ctx, [](void* list, size_t size) {
          Of(list).clear();
          Of(list).resize(size);
        },
        [](void* list, size_t i, const Json& element, ReadContext& c) {
          if constexpr (std::is_same_v<X, bool>) {
            bool b = false;
            FieldTraits<bool>::Read(b, element, c);
            Of(list)[i] = b;
          } else {
            FieldTraits<X>::Read(Of(list)[i], element, c);
          }
        });
  }
  static void Write(const std::vector<X>& v, const TypeRegistry& t, Json& out) {
    field_io::WriteList(&v, v.size(), t, out, [](const void* list, size_t i, const TypeRegistry& types, Json& element) {
      const auto& from = *static_cast<const std::vector<X>*>(list);
      if constexpr (std::is_same_v<X, bool>) FieldTraits<bool>::Write(static_cast<bool>(from[i]), types, element);
      else FieldTraits<X>::Write(from[i], types, element);
    });
  }
  static void Copy(const std::vector<X>& from, std::vector<X>& to, CopyContext& ctx) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
      if constexpr (std::is_same_v<X, bool>) to[i] = from[i];
      else FieldTraits<X>::Copy(from[i], to[i], ctx);
    }
  }

 private:
  static std::vector<X>& Of(void* list) { return *static_cast<std::vector<X>*>(list); }
};

template <class X>
struct FieldTraits<Handle<X>> {
  static constexpr bool kAsset = std::is_base_of_v<Asset, X>;
  static constexpr bool kObject = std::is_same_v<X, SceneObject>;
  static_assert(kAsset || kObject || std::is_base_of_v<Component, X>,
                "handle fields point at data assets, scene objects or components");
  // Asset and Component themselves stand for "any".
  static constexpr bool kAny = std::is_same_v<X, Asset> || std::is_same_v<X, Component>;

  static std::string Describe(const TypeRegistry& t) {
    if constexpr (kObject) return "object";
    const std::string target = kAny ? "any" : field_io::RegisteredName(t.Of<X>(), typeid(X).name());
    return (kAsset ? "asset<" : "component<") + target + ">";
  }
  static void Read(Handle<X>& h, const Json& in, ReadContext& ctx) {
    h.Reset();
    const TypeInfo* type = nullptr;
    if constexpr (!kAny && !kObject) {
      type = ctx.Types().Of<X>();
      if (!type) {
        ctx.Error(std::string("the field's type ") + typeid(X).name() + " is not registered");
        return;
      }
    }
    if constexpr (kAsset) {
      Asset* asset = nullptr;
      if (field_io::ReadAssetRef(in, type, ctx, &asset) && asset) h = Handle<X>(dynamic_cast<X*>(asset));
    } else {
      field_io::ReadTreeRef(in, type, !kObject, ctx, [&h](Trackable& target) { h = Handle<X>(dynamic_cast<X*>(&target)); });
    }
  }
  // References inside a scene or template stay null.
  static void Write(const Handle<X>& h, const TypeRegistry&, Json& out) {
    if constexpr (kAsset) {
      if (const X* asset = h.Lock()) field_io::WriteAssetRef(*asset, out);
    }
  }
  static void Copy(const Handle<X>& from, Handle<X>& to, CopyContext& ctx) {
    X* source = from.Lock();
    to = source ? Handle<X>(dynamic_cast<X*>(ctx.Remap(source))) : Handle<X>();
  }
};

// A group of a mixer asset. Written as null, like references into a tree: a group does not
// know which mixer it belongs to.
template <>
struct FieldTraits<Handle<AudioMixerGroup>> {
  static std::string Describe(const TypeRegistry&) { return "mixer group"; }
  static void Read(Handle<AudioMixerGroup>& h, const Json& in, ReadContext& ctx) {
    field_io::ReadMixerGroup(h, in, ctx);
  }
  static void Write(const Handle<AudioMixerGroup>&, const TypeRegistry&, Json&) {}
  static void Copy(const Handle<AudioMixerGroup>& from, Handle<AudioMixerGroup>& to, CopyContext&) { to = from; }
};

template <class... Args>
struct FieldTraits<Event<Args...>> {
  static std::string Describe(const TypeRegistry&) {
    if constexpr (sizeof...(Args) == 0) return "event";
    else return "event<" + std::string(MethodArgTypeName(Event<Args...>::ArgType)) + ">";
  }
  static void Read(Event<Args...>& e, const Json& in, ReadContext& ctx) {
    field_io::ReadEvent(e, Event<Args...>::ArgType, in, ctx);
  }
  static void Write(const Event<Args...>& e, const TypeRegistry&, Json& out) { field_io::WriteEvent(e, out); }
  static void Copy(const Event<Args...>& from, Event<Args...>& to, CopyContext& ctx) {
    field_io::CopyEvent(from, to, ctx);
  }
};

// The shared operations of value type M.
template <class M>
const ValueOps& ValueOpsOf() {
  static const ValueOps ops{
      [](const TypeRegistry& t) { return FieldTraits<M>::Describe(t); },
      [](void* v, const Json& in, ReadContext& ctx) { FieldTraits<M>::Read(*static_cast<M*>(v), in, ctx); },
      [](const void* v, const TypeRegistry& t, Json& out) { FieldTraits<M>::Write(*static_cast<const M*>(v), t, out); },
      [](const void* from, void* to, CopyContext& ctx) {
        FieldTraits<M>::Copy(*static_cast<const M*>(from), *static_cast<M*>(to), ctx);
      },
      []() -> std::shared_ptr<void> { return std::make_shared<M>(); },
  };
  return ops;
}

}  // namespace engine
