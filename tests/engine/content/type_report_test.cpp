/*
 * Parses the JSON lines that describe the registered types and checks their contents.
 * DescribeTypes gives one line per type or enum, and the test indexes them by name before
 * comparing selected entries. The entries cover a derived component, an abstract asset, a record
 * and an enum.
 */
#include "engine/content/type_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

TEST(TypeReportTest, OneJsonObjectATypeWithFieldsDefaultsAndMethods) {
  TypeRegistry types;
  RegisterTestTypes(types);
  std::map<std::string, nlohmann::json> byType;
  for (const std::string& line : DescribeTypes(types)) {
    const auto json = nlohmann::json::parse(line);
    byType[json["type"].get<std::string>()] = json;
  }
  // A name that appeared twice would overwrite its entry and lower the count. This comes first
  // because indexing the map with an absent name would insert a null entry.
  ASSERT_EQ(byType.size(), types.All().size() + types.AllEnums().size());

  const auto& fancy = byType["FancyLabel"];
  EXPECT_EQ(fancy["kind"], "component");
  EXPECT_EQ(fancy["namespace"], "Test");
  EXPECT_EQ(fancy["base"], "Label");
  // The key is left out for a concrete type, not written as false.
  EXPECT_FALSE(fancy.contains("abstract"));
  // One inherited field and one of its own, with the base's field first.
  ASSERT_EQ(fancy["fields"].size(), 2u);
  EXPECT_EQ(fancy["fields"][0], nlohmann::json({{"name", "_text"}, {"type", "string"}, {"help", "shown text"},
                                                 {"default", "label"}}));
  // 0.5 has an exact binary form, so the float default equals the double here.
  EXPECT_EQ(fancy["fields"][1]["default"], 0.5);
  EXPECT_EQ(fancy["methods"][0], nlohmann::json({{"name", "SetText"}, {"arg", "string"}}));

  const auto& abstract = byType["ACommand"];
  EXPECT_EQ(abstract["kind"], "asset");
  EXPECT_EQ(abstract["abstract"], true);
  // The default is present even though an unset handle makes it null.
  EXPECT_TRUE(byType["CountCommand"]["fields"][0].contains("default"));
  // Execute is registered on ACommand and is still listed for the derived type.
  EXPECT_EQ(byType["CountCommand"]["methods"][0]["name"], "Execute");
  EXPECT_EQ(byType["IntRef"]["kind"], "record");
  EXPECT_EQ(byType["IntRef"]["base"], "RefBase");
  EXPECT_EQ(byType["Mover"]["fields"][0], nlohmann::json({{"name", "_speed"}, {"type", "float"}, {"help", "speed"},
                                                          {"default", 2.0}}));
  // An enum has neither fields nor methods, just its names in order of registration.
  EXPECT_EQ(byType["Mode"], nlohmann::json({{"type", "Mode"}, {"kind", "enum"}, {"values", {"Walk", "Run", "Fly"}}}));
}

}  // namespace
}  // namespace content_test
