/*
 * Converts designer field values to and from JSON and copies event listeners. Each reader checks
 * the shape of its JSON and reports problems to the context, with PathScope naming the element at
 * fault. The Read overloads assign their output only once the whole value is accepted, so a
 * refused value leaves the old one in place; lists, events and records are filled in place and can
 * end up partly set. References into a scene or template are finished later through a callback, so
 * whatever such a callback writes to must stay at its address until then.
 */
#include "engine/content/field_traits.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/content/template.h"
#include "engine/content/quote.h"

namespace engine::field_io {

namespace {

// Reads into a local array first, so `out` is either filled completely or left alone. `count` may
// be at most 4, the size of that array, and `out` must have room for `count` floats in a row.
bool ReadFloats(float* out, size_t count, const char* what, const Json& in, ReadContext& ctx) {
  if (!in.is_array() || in.size() != count) {
    ctx.Error(std::string("expected ") + what + " (a list of " + std::to_string(count) + " numbers), got " +
              (in.is_array() ? "a list of " + std::to_string(in.size()) : DescribeJson(in)));
    return false;
  }
  float values[4] = {};
  bool ok = true;
  for (size_t i = 0; i < count; ++i) {
    PathScope scope(ctx, std::to_string(i));
    // Read stands left of && so that it runs even after an earlier number failed; a list with two
    // bad numbers gets two reports.
    ok = Read(values[i], in[i], ctx) && ok;
  }
  if (ok)
    for (size_t i = 0; i < count; ++i) out[i] = values[i];
  return ok;
}

// Gives 0 to 15, or -1 for a character that is no hex digit; 'b' is 'b' - 'a' + 10 = 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#path:Type" split into the object path and the type name (empty when none).
void SplitTreePath(std::string_view ref, std::string_view& objectPath, std::string_view& typeName) {
  // Splits at the last colon: "Canvas/RoundScreen:Label" gives "Canvas/RoundScreen" and "Label".
  // Without a colon the position is npos, and substr then takes the whole text as the object path.
  // Both results are views into `ref` and live no longer than its text.
  const size_t colon = ref.rfind(':');
  objectPath = ref.substr(0, colon);
  typeName = colon == std::string_view::npos ? std::string_view() : ref.substr(colon + 1);
}

// The component type named after ':' in a tree path, or nullptr after recording why not.
const TypeInfo* NamedComponentType(std::string_view typeName, ReadContext& ctx) {
  const TypeInfo* t = ctx.Types().Find(typeName);
  if (!t) ctx.Error("unknown type " + Quote(typeName));
  else if (t->kind != TypeKind::Component) ctx.Error(t->name + " is not a component type");
  else return t;
  return nullptr;
}

// Leaves in `out` the variant alternative that belongs to `type`, because each case assigns a
// local of exactly that type. That matters when the method is called, as std::get does no
// conversion. On failure `out` is untouched.
bool ReadMethodArg(MethodArgType type, MethodArg& out, const Json& in, ReadContext& ctx) {
  switch (type) {
    case MethodArgType::Int: {
      int v = 0;
      if (!Read(v, in, ctx)) return false;
      out = v;
      return true;
    }
    case MethodArgType::Float: {
      float v = 0;
      if (!Read(v, in, ctx)) return false;
      out = v;
      return true;
    }
    case MethodArgType::Bool: {
      bool v = false;
      if (!Read(v, in, ctx)) return false;
      out = v;
      return true;
    }
    case MethodArgType::String: {
      std::string v;
      if (!Read(v, in, ctx)) return false;
      out = std::move(v);
      return true;
    }
    case MethodArgType::None: break;
  }
  return false;
}

// Works in a fixed order: the keys, then the target, then the method, then the argument. The
// target comes before the method because it decides which type's methods the name is looked up in.
void ReadListener(EventListener& listener, MethodArgType eventArg, const Json& in, ReadContext& ctx) {
  if (!in.is_object()) {
    ctx.Error("expected a listener object with \"target\" and \"method\", got " + DescribeJson(in));
    return;
  }
  // An unknown key is reported without giving up, so problems with the target or method still show
  // in the same run.
  for (const auto& [key, value] : in.items())
    if (key != "target" && key != "method" && key != "arg") {
      PathScope scope(ctx, key);
      ctx.Error("unknown listener key " + Quote(key) + " (a listener has \"target\", \"method\" and \"arg\")");
    }
  const auto target = in.find("target");
  const auto method = in.find("method");
  if (target == in.end() || method == in.end()) {
    ctx.Error("a listener needs a \"target\" and a \"method\"");
    return;
  }
  if (!method->is_string()) {
    PathScope scope(ctx, "method");
    ctx.Error("expected a method name, got " + DescribeJson(*method));
    return;
  }
  const std::string& methodName = method->get_ref<const std::string&>();

  // The type whose methods the listener may call; nullptr for a scene object.
  const TypeInfo* owner = nullptr;
  bool known = false;
  {
    PathScope scope(ctx, "target");
    // A target that is not a string becomes an empty one here, which fails both prefix tests and
    // lands in the error branch.
    const std::string ref = target->is_string() ? target->get<std::string>() : std::string();
    if (ref.size() > 1 && ref[0] == '@') {
      Asset* asset = nullptr;
      // No type is expected, as any data asset may be a target; the type that comes back is the
      // one that must offer the method.
      owner = ctx.ResolveAsset(std::string_view(ref).substr(1), nullptr, &asset);
      if (!owner) return;
      // A check can accept the path without handing out the asset, and the handle then stays
      // empty.
      listener.target = asset ? Handle<Trackable>(asset) : Handle<Trackable>();
      known = true;
    } else if (ref.size() > 1 && ref[0] == '#') {
      std::string_view objectPath, typeName;
      SplitTreePath(std::string_view(ref).substr(1), objectPath, typeName);
      if (!typeName.empty()) {
        owner = NamedComponentType(typeName, ctx);
        if (!owner) return;
      }
      // The callback holds a reference to `listener`, so the element must not move before the tree
      // is complete; ReadEvent sizes its list beforehand for this.
      ctx.ResolveInTree(objectPath, owner, false,
                        [&listener](Trackable& t) { listener.target = Handle<Trackable>(&t); });
      known = true;
    } else {
      ctx.Error("expected \"@asset/path\", \"#Object/Path\" or \"#Object/Path:Type\", got " +
                (target->is_string() ? Quote(ref) : DescribeJson(*target)));
    }
  }
  if (!known) return;

  PathScope scope(ctx, "method");
  // Without an owner type the target is a scene object, whose methods come from FindObjectMethod
  // instead of the registry.
  const MethodInfo* info = owner ? owner->FindMethod(methodName) : FindObjectMethod(methodName);
  if (!info) {
    ctx.Error(owner ? owner->name + " has no registered method " + Quote(methodName)
                    : "a scene object offers only \"SetActive\"; name a component as \"#Object/Path:Type\"");
    return;
  }
  listener.method = info;
  // A fixed argument is read as the type the method takes, whatever the event passes. Without one
  // the two types must be equal, with no conversion: an event passing an int is reported for a
  // method taking a float. A method without an argument fits any event.
  const auto arg = in.find("arg");
  if (arg != in.end()) {
    if (info->argType == MethodArgType::None) {
      ctx.Error(methodName + " takes no argument, but the listener gives one");
      return;
    }
    PathScope argScope(ctx, "arg");
    ReadMethodArg(info->argType, listener.fixedArg, *arg, ctx);
  } else if (info->argType != MethodArgType::None && info->argType != eventArg) {
    ctx.Error(methodName + " takes " + std::string(info->argType == MethodArgType::Int ? "an " : "a ") +
              std::string(MethodArgTypeName(info->argType)) + " and the event passes " +
              (eventArg == MethodArgType::None ? std::string("none") : std::string(MethodArgTypeName(eventArg))) +
              "; give the listener an \"arg\"");
  }
}

}  // namespace

// The pointer only picks the overload and is never read, so no value of the type has to exist.
const char* Name(const bool*) { return "bool"; }
const char* Name(const int*) { return "int"; }
const char* Name(const float*) { return "float"; }
const char* Name(const std::string*) { return "string"; }
const char* Name(const Vec2*) { return "Vec2"; }
const char* Name(const Vec3*) { return "Vec3"; }
const char* Name(const Vec4*) { return "Vec4"; }
const char* Name(const Quat*) { return "Quat"; }
const char* Name(const Color*) { return "Color"; }
const char* Name(const Curve*) { return "Curve"; }
const char* Name(const LayerMask*) { return "LayerMask"; }
const char* Name(const TemplateRef*) { return "template"; }

bool Read(bool& v, const Json& in, ReadContext& ctx) {
  if (!in.is_boolean()) {
    ctx.Error("expected true or false, got " + DescribeJson(in));
    return false;
  }
  v = in.get<bool>();
  return true;
}

bool Read(int& v, const Json& in, ReadContext& ctx) {
  // This test must come first, since nlohmann counts unsigned numbers as integers too. Read as
  // int64_t, 18446744073709551615 would wrap to -1 and pass the range check below.
  if (in.is_number_unsigned()) {
    const uint64_t u = in.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT_MAX)) {
      ctx.Error(std::to_string(u) + " is out of range for an int");
      return false;
    }
    v = static_cast<int>(u);
    return true;
  }
  if (in.is_number_integer()) {
    const int64_t i = in.get<int64_t>();
    if (i < INT_MIN || i > INT_MAX) {
      ctx.Error(std::to_string(i) + " is out of range for an int");
      return false;
    }
    v = static_cast<int>(i);
    return true;
  }
  ctx.Error("expected an integer, got " + DescribeJson(in));
  return false;
}

bool Read(float& v, const Json& in, ReadContext& ctx) {
  if (!in.is_number()) {
    ctx.Error("expected a number, got " + DescribeJson(in));
    return false;
  }
  const double d = in.get<double>();
  // Checked while still a double, because converting a double beyond the float range is undefined;
  // 1e39 is refused here, as FLT_MAX is about 3.4e38. Integers are accepted as floats.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
    ctx.Error("the number is out of range for a float");
    return false;
  }
  v = static_cast<float>(d);
  return true;
}

bool Read(std::string& v, const Json& in, ReadContext& ctx) {
  if (!in.is_string()) {
    ctx.Error("expected a string, got " + DescribeJson(in));
    return false;
  }
  v = in.get<std::string>();
  return true;
}

// The vector readers pass the address of x and rely on the components lying one after another in
// memory.
bool Read(Vec2& v, const Json& in, ReadContext& ctx) { return ReadFloats(&v.x, 2, "a Vec2", in, ctx); }
bool Read(Vec3& v, const Json& in, ReadContext& ctx) { return ReadFloats(&v.x, 3, "a Vec3", in, ctx); }
bool Read(Vec4& v, const Json& in, ReadContext& ctx) { return ReadFloats(&v.x, 4, "a Vec4", in, ctx); }

// Accepts four numbers in the order x, y, z, w, or an object with Euler angles in degrees. The
// four numbers need not have unit length, as they are normalized here.
bool Read(Quat& v, const Json& in, ReadContext& ctx) {
  if (in.is_object()) {
    if (in.size() != 1 || !in.contains("euler")) {
      ctx.Error("a rotation object has one key, \"euler\": [x, y, z] in degrees");
      return false;
    }
    PathScope scope(ctx, "euler");
    Vec3 degrees(0.0f);
    if (!ReadFloats(&degrees.x, 3, "Euler angles", in["euler"], ctx)) return false;
    v = QuatFromEuler(degrees);
    return true;
  }
  if (!in.is_array()) {
    ctx.Error("expected a rotation ([x, y, z, w] or {\"euler\": [x, y, z]}), got " + DescribeJson(in));
    return false;
  }
  float q[4] = {};
  if (!ReadFloats(q, 4, "a quaternion [x, y, z, w]", in, ctx)) return false;
  // The file has w last, but the constructor takes it first.
  const Quat raw(q[3], q[0], q[1], q[2]);
  const float length = glm::length(raw);
  // Written as a negated comparison so that NaN is refused too. Very large parts can overflow to
  // an infinite length, which the second test stops before the division.
  if (!(length > 1e-6f) || !std::isfinite(length)) {
    ctx.Error("a rotation quaternion cannot have zero length");
    return false;
  }
  // For example [0, 0, 0, 2] has length 2 and becomes [0, 0, 0, 1].
  v = raw / length;
  return true;
}

bool Read(Color& v, const Json& in, ReadContext& ctx) {
  if (in.is_string()) {
    const std::string& s = in.get_ref<const std::string&>();
    const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // The alpha byte starts at 255, so "#RRGGBB" gives an opaque colour.
    int bytes[4] = {0, 0, 0, 255};
    bool digits = shape;
    // Takes two digits at a time: "#FF8000" visits i = 1, 3 and 5 and fills bytes 0 to 2 with 255,
    // 128 and 0. The length test before the loop leaves an even number of digits, so s[i + 1] is
    // within the text.
    for (size_t i = 1; digits && i < s.size(); i += 2) {
      const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) digits = false;
      else bytes[(i - 1) / 2] = hi * 16 + lo;
    }
    if (!digits) {
      ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Quote(s));
      return false;
    }
    v = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
  }
  if (in.is_array() && (in.size() == 3 || in.size() == 4)) {
    // A list of three numbers leaves the alpha at 1. The numbers are not limited to the range 0 to
    // 1.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!ReadFloats(c, in.size(), "a colour", in, ctx)) return false;
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  ctx.Error("expected a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB\"), got " + DescribeJson(in));
  return false;
}

bool Read(Curve& v, const Json& in, ReadContext& ctx) {
  if (!in.is_array()) {
    ctx.Error("expected a curve (a list of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}), got " +
              DescribeJson(in));
    return false;
  }
  // Keys start with zero tangents, so a file may leave the tangents out; the time and the value
  // are required below.
  std::vector<CurveKey> keys(in.size());
  bool ok = true;
  for (size_t i = 0; i < in.size(); ++i) {
    PathScope scope(ctx, std::to_string(i));
    const Json& k = in[i];
    if (!k.is_object()) {
      ctx.Error("expected a curve key object, got " + DescribeJson(k));
      ok = false;
      continue;
    }
    for (const auto& [key, value] : k.items()) {
      PathScope keyScope(ctx, key);
      float* slot = key == "time"         ? &keys[i].time
                    : key == "value"      ? &keys[i].value
                    : key == "inTangent"  ? &keys[i].inTangent
                    : key == "outTangent" ? &keys[i].outTangent
                                          : nullptr;
      if (!slot) {
        ctx.Error("unknown curve key field " + Quote(key));
        ok = false;
      } else {
        // Read comes before `ok` here as well, so every bad field of every key is reported.
        ok = Read(*slot, value, ctx) && ok;
      }
    }
    // Times must strictly increase, so two keys at the same time are refused. The order is
    // compared only while nothing has failed yet: a time that could not be read would still be 0
    // and bring a second, misleading report.
    if (!k.contains("time") || !k.contains("value")) {
      ctx.Error("a curve key needs a \"time\" and a \"value\"");
      ok = false;
    } else if (ok && i > 0 && !(keys[i].time > keys[i - 1].time)) {
      ctx.Error("curve keys must be in increasing time order");
      ok = false;
    }
  }
  if (ok) v.SetKeys(std::move(keys));
  return ok;
}

// Takes the mask in two forms: a list of layer numbers, or the bits themselves as one integer. The
// integer 5 and the list [0, 2] give the same mask.
bool Read(LayerMask& v, const Json& in, ReadContext& ctx) {
  if (in.is_number_integer() || in.is_number_unsigned()) {
    // Each kind of number is compared in its own type, so a negative one is refused before the
    // conversion to unsigned could turn it into a large value.
    const bool fits = in.is_number_unsigned() ? in.get<uint64_t>() <= UINT32_MAX
                                              : in.get<int64_t>() >= 0 && in.get<int64_t>() <= UINT32_MAX;
    if (!fits) {
      ctx.Error("a layer mask is a 32-bit value");
      return false;
    }
    v.bits = static_cast<uint32_t>(in.get<uint64_t>());
    return true;
  }
  if (!in.is_array()) {
    ctx.Error("expected a layer mask (a list of layers 0 to 31, or the bits as an integer), got " + DescribeJson(in));
    return false;
  }
  // Collected apart from `v`, so a list with one bad layer changes nothing. An empty list is valid
  // and gives a mask without layers.
  uint32_t bits = 0;
  bool ok = true;
  for (size_t i = 0; i < in.size(); ++i) {
    PathScope scope(ctx, std::to_string(i));
    int layer = 0;
    if (!Read(layer, in[i], ctx)) ok = false;
    else if (layer < 0 || layer > 31) {
      ctx.Error("layer " + std::to_string(layer) + " is not between 0 and 31");
      ok = false;
    } else {
      // Layers 0 and 2 give 1 | 4 = 5, and a repeated layer changes nothing. The 1 is unsigned so
      // that the shift by 31 stays within the type.
      bits |= 1u << layer;
    }
  }
  if (ok) v.bits = bits;
  return ok;
}

bool Read(TemplateRef& v, const Json& in, ReadContext& ctx) {
  if (in.is_null()) {
    v = TemplateRef();
    return true;
  }
  if (!in.is_string()) {
    ctx.Error("expected a template path, got " + DescribeJson(in));
    return false;
  }
  std::string_view path = in.get_ref<const std::string&>();
  // The leading '@' is optional here, unlike in asset references.
  if (!path.empty() && path[0] == '@') path.remove_prefix(1);
  const Template* tmpl = ctx.ResolveTemplate(path);
  if (!tmpl) return false;
  // A context without a library still has the path checked, but the field is left empty and the
  // read succeeds.
  v = ctx.Library() ? TemplateRef(*tmpl, *ctx.Library()) : TemplateRef();
  return true;
}

void Write(bool v, Json& out) { out = v; }
void Write(int v, Json& out) { out = v; }
void Write(float v, Json& out) { out = v; }
void Write(const std::string& v, Json& out) { out = v; }
void Write(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }
void Write(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
void Write(const Vec4& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }
// The order x, y, z, w is the one Read expects. A rotation given as Euler angles comes back as a
// quaternion.
void Write(const Quat& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }
// Colours are written as four floats even if they were read from hex text, so nothing is rounded
// to bytes.
void Write(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }

// The inner list of name and value pairs becomes one JSON object, as each pair begins with a
// string. Tangents are written even when they are 0.
void Write(const Curve& v, Json& out) {
  out = Json::array();
  for (const CurveKey& k : v.Keys())
    out.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
}

void Write(const LayerMask& v, Json& out) {
  out = Json::array();
  for (int layer = 0; layer < 32; ++layer)
    if (v.Contains(layer)) out.push_back(layer);
}

// A missing template becomes null, which Read turns back into an empty reference.
void Write(const TemplateRef& v, Json& out) { out = v.IsMissing() ? Json() : Json(v.Path()); }

void WriteAssetRef(const Asset& asset, Json& out) { out = "@" + asset.Path(); }

void ReadList(void* list, const Json& in, ReadContext& ctx, void (*resize)(void* list, size_t size),
              void (*readAt)(void* list, size_t i, const Json& in, ReadContext& ctx)) {
  if (!in.is_array()) {
    ctx.Error("expected a list, got " + DescribeJson(in));
    return;
  }
  // All slots are made before the first is read, so growing the list cannot move an element that a
  // pending reference callback points to.
  resize(list, in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    PathScope scope(ctx, std::to_string(i));
    readAt(list, i, in[i], ctx);
  }
}

void WriteList(const void* list, size_t size, const TypeRegistry& types, Json& out,
               void (*writeAt)(const void* list, size_t i, const TypeRegistry& types, Json& out)) {
  out = Json::array();
  // emplace_back adds a null element and returns it, which gives each writer the null `out` it
  // expects.
  for (size_t i = 0; i < size; ++i) writeAt(list, i, types, out.emplace_back());
}

// True means the value is acceptable, not that an asset was found: null is a valid empty
// reference, and a check may leave `*asset` null as well.
bool ReadAssetRef(const Json& in, const TypeInfo* expected, ReadContext& ctx, Asset** asset) {
  *asset = nullptr;
  if (in.is_null()) return true;
  // The string test must come first, as get_ref throws on another kind of value. A lone "@" is
  // refused because it names no path.
  if (!in.is_string() || in.get_ref<const std::string&>().size() < 2 || in.get_ref<const std::string&>()[0] != '@') {
    ctx.Error("expected \"@path\" of a data asset, got " +
              (in.is_string() ? Quote(in.get_ref<const std::string&>()) : DescribeJson(in)));
    return false;
  }
  return ctx.ResolveAsset(std::string_view(in.get_ref<const std::string&>()).substr(1), expected, asset) != nullptr;
}

// `component` is the type the field needs, or nullptr when it has none to ask for; `wantComponent`
// tells a component field from an object field.
void ReadTreeRef(const Json& in, const TypeInfo* component, bool wantComponent, ReadContext& ctx,
                 std::function<void(Trackable&)> assign) {
  // `assign` is not called for null, so the caller's field keeps what it held.
  if (in.is_null()) return;
  if (!in.is_string() || in.get_ref<const std::string&>().empty() || in.get_ref<const std::string&>()[0] != '#') {
    ctx.Error("expected \"#Object/Path\"" + std::string(wantComponent ? " or \"#Object/Path:Type\"" : "") +
              ", got " + (in.is_string() ? Quote(in.get_ref<const std::string&>()) : DescribeJson(in)));
    return;
  }
  std::string_view objectPath, typeName;
  SplitTreePath(std::string_view(in.get_ref<const std::string&>()).substr(1), objectPath, typeName);
  // A type named in the path replaces the field's own, which lets the file ask for a derived type;
  // it must still be the field's type or derive from it.
  const TypeInfo* target = component;
  if (!typeName.empty()) {
    if (!wantComponent) {
      ctx.Error("the field takes an object, but the path names a component (" + Quote(":" + std::string(typeName)) + ")");
      return;
    }
    target = NamedComponentType(typeName, ctx);
    if (!target) return;
    if (component && !target->IsA(*component)) {
      ctx.Error(target->name + " does not fit the field, which takes a " + component->name);
      return;
    }
  }
  // With a type from the field or the path, the first component of that type is wanted; a
  // component field with neither takes the object's first component.
  ctx.ResolveInTree(objectPath, target, wantComponent && !target, std::move(assign));
}

void ReadEvent(EventBase& event, MethodArgType eventArg, const Json& in, ReadContext& ctx) {
  auto& listeners = event.DesignerListeners();
  // Cleared before anything is checked, so null or a value of the wrong kind leaves the event
  // without designer listeners.
  listeners.clear();
  if (in.is_null()) return;
  if (!in.is_array()) {
    ctx.Error("expected a list of listeners, got " + DescribeJson(in));
    return;
  }
  // Sized once up front, because ReadListener hands out callbacks that refer to these elements. A
  // refused entry keeps its slot, so indexes go on matching the file.
  listeners.resize(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    PathScope scope(ctx, std::to_string(i));
    ReadListener(listeners[i], eventArg, in[i], ctx);
  }
}

void WriteEvent(const EventBase& event, Json& out) {
  out = Json::array();
  for (const EventListener& l : event.DesignerListeners()) {
    Json entry = Json::object();
    // Only a data asset can be written by path. A destroyed target locks to null, the cast passes
    // that on, and the entry gets a null target just like one inside a scene.
    const Asset* asset = dynamic_cast<const Asset*>(l.target.Lock());
    entry["target"] = asset ? Json("@" + asset->Path()) : Json();
    entry["method"] = l.method ? l.method->name : std::string();
    // An unset argument writes no "arg" key, which ReadListener takes to mean that the event's own
    // argument is passed.
    std::visit(
        [&entry](const auto& arg) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(arg)>, std::monostate>) entry["arg"] = arg;
        },
        l.fixedArg);
    out.push_back(std::move(entry));
  }
}

// `from` and `to` must be different events, since the listeners of `to` are cleared before those
// of `from` are read.
void CopyEvent(const EventBase& from, EventBase& to, CopyContext& ctx) {
  auto& listeners = to.DesignerListeners();
  listeners.clear();
  for (const EventListener& l : from.DesignerListeners()) {
    Trackable* target = l.target.Lock();
    // Remap is asked only about live targets; a destroyed one gives an empty handle, and the
    // listener keeps its place in the order.
    listeners.push_back({target ? Handle<Trackable>(ctx.Remap(target)) : Handle<Trackable>(), l.method, l.fixedArg});
  }
}

void ReadEnum(const EnumInfo* info, const std::string& cppName, int64_t& v, const Json& in, ReadContext& ctx) {
  if (!info) {
    ctx.Error("the enum " + cppName + " is not registered");
    return;
  }
  // Only a name is accepted, not the number behind it, and `v` stays unchanged on failure.
  const int64_t* value = in.is_string() ? info->ValueOf(in.get_ref<const std::string&>()) : nullptr;
  if (value) {
    v = *value;
    return;
  }
  std::string names;
  for (const auto& [name, n] : info->values) names += (names.empty() ? "" : ", ") + name;
  ctx.Error("expected a " + info->name + " (" + names + "), got " +
            (in.is_string() ? Quote(in.get_ref<const std::string&>()) : DescribeJson(in)));
}

void WriteEnum(const EnumInfo* info, int64_t v, Json& out) {
  const std::string* name = info ? info->NameOf(v) : nullptr;
  // A value without a registered name, or of an unregistered enum, is written as its number.
  out = name ? Json(*name) : Json(v);
}

void ReadRecord(const TypeInfo* type, const std::string& cppName, void* record, const Json& in, ReadContext& ctx) {
  if (!type) {
    ctx.Error("the record type " + cppName + " is not registered");
    return;
  }
  // This closes the circle for nested records: ReadFields calls the read operation of each field,
  // which comes back here, and its depth limit ends the recursion.
  ReadFields(*type, record, in, ctx);
}

void WriteRecord(const TypeInfo* type, const void* record, const TypeRegistry& types, Json& out) {
  out = type ? WriteFields(*type, record, types) : Json();
}

std::string RegisteredName(const TypeInfo* type, const char* fallback) { return type ? type->name : fallback; }

std::string OutsideRange(double value, double min, double max) {
  // %g prints at most 13 characters for a finite double, so three of them and the words take about
  // 60 of the 96 bytes.
  char text[96];
  std::snprintf(text, sizeof text, "%g is not between %g and %g", value, min, max);
  return text;
}

void ReadMixerGroup(Handle<AudioMixerGroup>& group, const Json& in, ReadContext& ctx) {
  // Reset first, so null and refused text both leave the field without a group.
  group.Reset();
  if (in.is_null()) return;
  const std::string* text = in.is_string() ? &in.get_ref<const std::string&>() : nullptr;
  // Content paths hold no ':', so the first one ends the mixer's path.
  const size_t colon = text ? text->find(':') : std::string::npos;
  // The tests run from left to right: `text` is checked for null before it is used, and the last
  // test refuses an empty group name.
  if (!text || text->size() < 2 || (*text)[0] != '@' || colon == std::string::npos || colon + 1 == text->size()) {
    ctx.Error("expected \"@mixer/path:Group\" of a mixer group, got " +
              (text ? Quote(*text) : DescribeJson(in)));
    return;
  }
  const std::string_view ref(*text);
  // For "@mixers/main:Music" the colon is at 12, so the path is the 11 characters from 1,
  // "mixers/main", and the group is the rest from 13, "Music".
  if (AudioMixerGroup* found = ctx.ResolveMixerGroup(ref.substr(1, colon - 1), ref.substr(colon + 1))) group = found;
}

}  // namespace engine::field_io
