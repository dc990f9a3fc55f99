#include "engine/content/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Only brackets the parser sees as nesting count: none inside strings or comments, and a
// comment ends where the parser ends it.
TEST(BoundedJsonTest, OnlyRealNestingCountsTowardsTheBound) {
  struct Case {
    const char* what;
    std::string text;
    int maxDepth;
    const char* tooDeepAt;  // nullptr: it parses
  };
  const Case cases[] = {
      {"brackets in a string", R"({"a": "[[[[{{{{"})", 1, nullptr},
      {"an escaped quote inside a string", R"({"a": "\"[[[[", "b": 1})", 1, nullptr},
      {"brackets in a line comment", "// [[[[\n{\"a\": 1}", 1, nullptr},
      {"brackets in a block comment", "/* {{{{ */ [1, /* [[ */ 2]", 1, nullptr},
      {"at the bound", R"({"a": [{"b": []}]})", 4, nullptr},
      {"one level past the bound", R"({"a": [{"b": []}]})", 3, "/a/0/b"},
      {"past the bound after a comment ended by a carriage return", "// note\r[[[]]]", 2, "/0/0"},
      {"past the bound after a block comment", "/* [ */ [[[]]]", 2, "/0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const Json parsed = ParseBoundedJson(c.text, c.maxDepth);
      EXPECT_EQ(c.tooDeepAt, nullptr) << "parsed";
      EXPECT_FALSE(parsed.is_null());
    } catch (const JsonTooDeep& e) {
      ASSERT_NE(c.tooDeepAt, nullptr) << e.what() << " at " << e.path;
      EXPECT_EQ(e.path, c.tooDeepAt);
    }
  }
}

// Text that is not JSON is the parser's to refuse, whatever its brackets.
TEST(BoundedJsonTest, TextThatIsNotJsonIsRefusedByTheParser) {
  const char* const cases[] = {"[[", "{\"a\": \"[[[}", "/* unended [[[", "]]]", "{\"a\": 1} ]"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseBoundedJson(text, 2), Json::parse_error);
  }
}

}  // namespace
}  // namespace engine
