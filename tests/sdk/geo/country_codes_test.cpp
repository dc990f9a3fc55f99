#include "sdk/geo/country_codes.h"

#include <string_view>

#include <gtest/gtest.h>

namespace sdk {
namespace {

TEST(CountryCodes, AreThe249AssignedCodesInStrictlyAscendingOrder) {
  const auto& codes = CountryCodes();
  ASSERT_EQ(codes.size(), 249u);
  EXPECT_EQ(codes.front(), "AD");
  EXPECT_EQ(codes.back(), "ZW");
  for (size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(codes[i]);
    ASSERT_EQ(codes[i].size(), 2u);
    EXPECT_TRUE(codes[i][0] >= 'A' && codes[i][0] <= 'Z');
    EXPECT_TRUE(codes[i][1] >= 'A' && codes[i][1] <= 'Z');
    if (i > 0) {
      EXPECT_LT(codes[i - 1], codes[i]);  // sorted and unique
    }
  }
}

TEST(CountryCodes, SpotChecks) {
  for (std::string_view code : {"GB", "US", "RU", "DE", "BR", "RS", "SS", "XK"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(IsCountryCode(code), code != "XK");  // Kosovo's code is user-assigned, not official
  }
  // Reserved or withdrawn codes, other lists' codes, and lower case are not in the list.
  for (std::string_view code : {"UK", "EU", "UN", "SU", "YU", "AN", "gb", "", "GBR"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(IsCountryCode(code));
  }
}

}  // namespace
}  // namespace sdk
