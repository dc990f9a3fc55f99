/*
 * Checks what a registry records about C++ types added through the builder. The fixture registers
 * the shared test types, and the tests then look up types, fields and methods by name and use the
 * results on real objects. They cover kinds and factories, members inherited from a base, refused
 * registrations, the written names of field types, and default values read from a default object.
 */
#include "engine/content/type_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/field_io.h"
#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

class TypeBuilderTest : public ::testing::Test {
 protected:
  TypeBuilderTest() { RegisterTestTypes(types); }
  // Gives the type name of a field, found on the type itself or on a base. FindField needs a
  // variable for the object's address, and null is enough because no member is read. The names
  // must exist, as the result is used unchecked.
  std::string FieldType(const char* type, const char* field) {
    void* none = nullptr;
    return types.Find(type)->FindField(field, none)->ops->describe(types);
  }
  TypeRegistry types;
};

TEST_F(TypeBuilderTest, KindsComeFromTheClassAndOnlyConcreteTypesGetFactories) {
  const TypeInfo* mover = types.Find("Mover");
  const TypeInfo* variable = types.Find("IntVar");
  const TypeInfo* record = types.Find("IntRef");
  const TypeInfo* abstract = types.Find("ACommand");
  EXPECT_EQ(mover->kind, TypeKind::Component);
  // Conversion to bool tells whether a factory was set: a component has one that adds it to an
  // object, an asset one that creates it.
  EXPECT_TRUE(mover->addComponent);
  EXPECT_EQ(variable->kind, TypeKind::Asset);
  EXPECT_TRUE(variable->createAsset);
  EXPECT_EQ(record->kind, TypeKind::Record);
  EXPECT_EQ(record->base, types.Find("RefBase"));
  EXPECT_TRUE(abstract->abstract);
  // ACommand has a pure virtual method and cannot be built, so it has neither an asset factory nor
  // a default object.
  EXPECT_FALSE(abstract->createAsset);
  EXPECT_FALSE(abstract->makeDefault);
}

TEST_F(TypeBuilderTest, FieldsOfABaseAreFoundOnTheDerivedTypeAndReachTheMember) {
  IntRef ref;
  void* at = &ref;
  // The lookup starts at IntRef and continues into RefBase. The variable given here is the one
  // passed to `member` below, so keep the two calls together.
  const FieldInfo* field = types.Find("IntRef")->FindField("UseReference", at);
  ASSERT_NE(field, nullptr);
  *static_cast<bool*>(field->member(at)) = true;
  EXPECT_TRUE(ref.UseReference);
  void* none = nullptr;
  // The search goes towards bases only: `Constant` belongs to IntRef and is not visible from
  // RefBase.
  EXPECT_EQ(types.Find("RefBase")->FindField("Constant", none), nullptr);
}

TEST_F(TypeBuilderTest, MethodsOfABaseAreCallableOnTheDerivedType) {
  CountCommand command;
  const MethodInfo* execute = types.Find("CountCommand")->FindMethod("Execute");
  ASSERT_NE(execute, nullptr);
  // Execute takes no parameters, so an empty argument is enough.
  execute->call(command, MethodArg{});
  EXPECT_EQ(command.count, 1);
  // The argument type follows from the signature of Add, which takes an int.
  EXPECT_EQ(types.Find("IntVar")->FindMethod("Add")->argType, MethodArgType::Int);
}

TEST_F(TypeBuilderTest, RegistrationFaultsAreRefusedAtOnce) {
  // A fresh type, so the refusal comes from repeating `_text`, a field its base already has.
  struct Plainer : Label {};
  EXPECT_THROW(types.Add<Plainer>("Plainer", "Test").Base<Label>().Field("_text", &Label::_text, "again"),
               std::logic_error);
  // The name is new, but FancyLabel is already registered under another one.
  EXPECT_THROW(types.Add<FancyLabel>("Fancy2", "Test"), std::logic_error);
  TypeRegistry empty;
  // The registry is empty, so Label is unknown when it is named as the base.
  EXPECT_THROW(empty.Add<FancyLabel>("FancyLabel", "Test").Base<Label>(), std::logic_error);
  EXPECT_THROW(types.Add<Label>("Label", "Test"), std::logic_error);
}

TEST_F(TypeBuilderTest, FieldTypesDescribeThemselves) {
  // Names nest as the types do: a vector of handles to an asset type reads
  // "list<asset<ACommand>>". A handle to the Component base class reads "component<any>".
  const std::pair<const char*, const char*> cases[] = {
      {"_speed", "float"},           {"_steps", "int"},
      {"_title", "string"},          {"_turn", "Quat"},
      {"_tint", "Color"},            {"_curve", "Curve"},
      {"_mask", "LayerMask"},        {"_mode", "enum<Mode>"},
      {"_flags", "list<bool>"},      {"_refs", "list<IntRef>"},
      {"_level", "asset<IntVar>"},   {"_commands", "list<asset<ACommand>>"},
      {"_target", "object"},         {"_label", "component<Label>"},
      {"_any", "component<any>"},    {"_spawn", "template"},
      {"_onHit", "event"},           {"_onScore", "event<int>"},
  };
  for (const auto& [field, type] : cases) EXPECT_EQ(FieldType("Mover", field), type) << field;
}

TEST_F(TypeBuilderTest, DefaultsAreTheValuesOfADefaultObject) {
  const TypeInfo* mover = types.Find("Mover");
  // A separate object is built for its initial values, so no world or scene object is needed.
  const auto object = mover->makeDefault();
  const Json defaults = WriteFields(*mover, object.get(), types);
  EXPECT_EQ(defaults["_speed"], 2.0);
  // Enums are written by their registered name, not their number.
  EXPECT_EQ(defaults["_mode"], "Run");
  EXPECT_EQ(defaults["_size"], Json::array({1.0, 2.0}));
  // The base's field and the record's own fields share one flat object, and an unset handle is
  // written as null.
  EXPECT_EQ(defaults["_lives"], Json({{"UseReference", false}, {"Constant", 0}, {"Variable", nullptr}}));
  EXPECT_EQ(defaults["_onHit"], Json::array());
}

}  // namespace
}  // namespace content_test
