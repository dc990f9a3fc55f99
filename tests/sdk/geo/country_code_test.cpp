/*
 * Feeds short strings to NormalizeCountryCode and expects either two upper-case ASCII letters or
 * no value.
 */
#include "sdk/geo/country_code.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace sdk {
namespace {

TEST(NormalizeCountryCode, AcceptsExactlyTwoAsciiLettersInUpperCase) {
  struct Case {
    // A std::string keeps the zero byte of the last row. As a plain C string that input would
    // shrink to "D", which another row already covers.
    std::string in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"de", "DE"},
      {"De", "DE"},
      {"GB", "GB"},
      {"zw", "ZW"},
      {"D1", std::nullopt},
      {"DEU", std::nullopt},
      {"D", std::nullopt},
      {"", std::nullopt},
      {" d", std::nullopt},
      {"d-", std::nullopt},
      {"ÄÖ", std::nullopt},          // UTF-8: four bytes
      {"\xC4\xD6", std::nullopt},    // Latin-1: two bytes, but not ASCII letters
      {std::string("D\0", 2), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(NormalizeCountryCode(c.in), c.out);
  }
}

}  // namespace
}  // namespace sdk
