// The JSON forms of every designer field type, read into a built component.
#include "engine/content/field_traits.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

// `fields` is the text of a JSON object, placed into a template as the fields of a Mover; `check`
// then looks at the component built from it.
struct ValueCase {
  const char* name;
  const char* fields;
  std::function<void(const Mover&)> check;
};
// GoogleTest finds this overload through the namespace of the argument and prints the case's name
// instead of its raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// A quaternion and its negative are the same rotation, so the absolute value of the dot product is
// compared. Both must have length 1, which makes a match come out at 1.
bool Near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores. Two cases rest on conversions. In the quaternion [0, 2, 0, 0] the second number
// ends up as the third argument of Quat, which takes w first, and is scaled from 2 to 1. In the
// colour #FF800040 the pairs are red, green, blue and alpha, so 80 gives 128/255 and 40 gives
// 64/255.
const ValueCase kValueCases[] = {
    {"Plain", R"({"_speed": 3, "_steps": -4, "_loop": true, "_title": "héllo"})",
     [](const Mover& m) {
       EXPECT_EQ(m._speed, 3.0f);
       EXPECT_EQ(m._steps, -4);
       EXPECT_TRUE(m._loop);
       EXPECT_EQ(m._title, "héllo");
     }},
    {"UntouchedFieldsKeepDefaults", R"({})",
     [](const Mover& m) {
       // Neither field appears in the JSON, so these are the initial values from the class.
       EXPECT_EQ(m._speed, 2.0f);
       EXPECT_EQ(m._mode, Mode::Run);
     }},
    {"Vectors", R"({"_size": [1.5, 2], "_offset": [1, 2, 3], "_weights": [4, 3, 2, 1]})",
     [](const Mover& m) {
       EXPECT_EQ(m._size, Vec2(1.5f, 2));
       EXPECT_EQ(m._offset, Vec3(1, 2, 3));
       EXPECT_EQ(m._weights, Vec4(4, 3, 2, 1));
     }},
    {"QuaternionIsNormalised", R"({"_turn": [0, 2, 0, 0]})",
     [](const Mover& m) { EXPECT_TRUE(Near(m._turn, Quat(0, 0, 1, 0))); }},
    {"EulerDegrees", R"({"_turn": {"euler": [0, 90, 0]}})",
     [](const Mover& m) { EXPECT_TRUE(Near(m._turn, QuatFromEuler(Vec3(0, 90, 0)))); }},
    {"HexColour", R"({"_tint": "#FF800040"})",
     [](const Mover& m) { EXPECT_EQ(m._tint, (Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f})); }},
    {"ListColourWithoutAlpha", R"({"_tint": [0.5, 0.25, 0]})",
     [](const Mover& m) { EXPECT_EQ(m._tint, (Color{0.5f, 0.25f, 0.0f, 1.0f})); }},
    {"Curve", R"({"_curve": [{"time": 0, "value": 1}, {"time": 2, "value": 3, "inTangent": 1, "outTangent": 2}]})",
     [](const Mover& m) {
       // The size is asserted first because the next line indexes the second key.
       ASSERT_EQ(m._curve.Keys().size(), 2u);
       // The key's members are in the order time, value, in tangent, out tangent.
       EXPECT_EQ(m._curve.Keys()[1], (CurveKey{2, 3, 1, 2}));
     }},
    {"LayerList", R"({"_mask": [0, 3, 31]})",
     [](const Mover& m) { EXPECT_EQ(m._mask.bits, (1u << 0) | (1u << 3) | (1u << 31)); }},
    {"LayerBits", R"({"_mask": 4294967295})", [](const Mover& m) { EXPECT_TRUE(m._mask.Contains(31)); }},
    {"EnumByName", R"({"_mode": "Fly"})", [](const Mover& m) { EXPECT_EQ(m._mode, Mode::Fly); }},
    {"Lists", R"({"_lines": [3, 1, 2], "_flags": [true, false, true]})",
     [](const Mover& m) {
       EXPECT_EQ(m._lines, (std::vector<int>{3, 1, 2}));
       EXPECT_EQ(m._flags, (std::vector<bool>{true, false, true}));
     }},
    {"RecordsAndTheirBaseFields", R"({"_lives": {"UseReference": true, "Variable": "@variables/v"},
                                      "_refs": [{"Constant": 5}, {"Constant": 6, "UseReference": false}]})",
     [](const Mover& m) {
       // The flag belongs to RefBase yet sits in the same JSON object as the fields of IntRef. It
       // sends Value() to the variable, whose file holds 9.
       EXPECT_EQ(m._lives.Value(), 9);
       ASSERT_EQ(m._refs.size(), 2u);
       // The flag is false, so the record's own 6 is used.
       EXPECT_EQ(m._refs[1].Value(), 6);
     }},
    {"AbstractAssetFieldTakesADerivedAsset", R"({"_command": "@commands/c", "_commands": ["@commands/c", null]})",
     [](const Mover& m) {
       ASSERT_FALSE(m._command.IsMissing());
       // Two references to the same path give the same asset object, not one copy each.
       EXPECT_EQ(m._commands[0].Lock(), m._command.Lock());
       // A null inside a list keeps its place as an unset handle, so the positions of the other
       // entries do not shift.
       EXPECT_TRUE(m._commands[1].IsMissing());
     }},
    {"NullLeavesAReferenceUnset", R"({"_level": null, "_target": null, "_spawn": null})",
     [](const Mover& m) {
       // An explicit null is accepted for an asset, an object and a template alike, and leaves
       // each as it would be if omitted.
       EXPECT_TRUE(m._level.IsMissing());
       EXPECT_TRUE(m._target.IsMissing());
       EXPECT_TRUE(m._spawn.IsMissing());
     }},
    {"ComponentByTypeOnAnObject", R"({"_any": "#Child", "_label": "#Child:FancyLabel"})",
     [](const Mover& m) {
       // The child carries a Label and a FancyLabel. "#Child" names no type, so the check accepts
       // either, as both are Labels.
       EXPECT_NE(dynamic_cast<Label*>(m._any.Lock()), nullptr);
       // The type after the colon selects the FancyLabel, although the field would also accept the
       // plain Label that comes before it.
       EXPECT_NE(dynamic_cast<FancyLabel*>(m._label.Lock()), nullptr);
     }},
};

class FieldValueTest : public ::testing::TestWithParam<ValueCase> {};

// Each case gets its own pack, registry and world, so assets loaded for one case cannot affect
// another.
TEST_P(FieldValueTest, ReadsTheJsonForm) {
  TempPack pack;
  pack.Write("variables/v.json", R"({"type": "IntVar", "fields": {"_value": 9}})");
  pack.Write("commands/c.json", R"({"type": "CountCommand"})");
  // The case's JSON is spliced between two pieces of text, so it must be a complete object with
  // its braces.
  pack.Write("templates/t.json", std::string(R"({"root": {"name": "R", "components": [{"type": "Mover", "fields": )") +
                                     GetParam().fields +
                                     R"(}], "children": [{"name": "Child", "components": [{"type": "Label"},
                                        {"type": "FancyLabel"}]}]}})");
  TypeRegistry types;
  RegisterTestTypes(types);
  World world(WorldOptions{&types});
  ContentLibrary library(world, types, hop_test::DiskFiles(), pack.Dir());
  const Template* t = library.FindTemplate("templates/t");
  // The message prints the library's first recorded problem, which tells why the template did not
  // load.
  ASSERT_NE(t, nullptr) << library.Problems()[0].Line();
  GetParam().check(*library.Instantiate(*t).GetComponent<Mover>());
}

INSTANTIATE_TEST_SUITE_P(Values, FieldValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_test
