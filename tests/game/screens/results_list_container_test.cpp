// The cut of a racer's name to the 13 UTF-16 units a result row has room for.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/result/results_list_container.h"

namespace {

using UILogic::ResultScreen::ResultsListContainer;

struct Cut {
  const char* what;
  std::string name;
  std::string shown;
};

// The limit counts UTF-16 units, while the names are UTF-8 strings, so neither bytes nor
// characters can be counted directly.
TEST(ResultsListContainerName, IsCutToThirteenUtf16UnitsWithoutSplittingACharacter) {
  const std::string rocket = "\xF0\x9F\x9A\x80";  // U+1F680: a surrogate pair in UTF-16
  // Eleven letters and the rocket make 11 + 2 = 13 units and fit; after twelve letters it would
  // need 14, so it goes whole. Each undecodable byte becomes U+FFFD, hence two for the truncated
  // sequence. The literals are split before "CD" because C and D would otherwise be read as hex
  // digits of the escape.
  const Cut cases[] = {
      {"short names whole", "Ada", "Ada"},
      {"exactly thirteen", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
      {"twenty cut to thirteen", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLM"},
      {"Cyrillic letters are one unit each", "Александрович Пушкин", "Александрович"},
      {"a pair that fits", "ABCDEFGHIJK" + rocket + "Z", "ABCDEFGHIJK" + rocket},
      {"a pair split at the cut is dropped whole", "ABCDEFGHIJKL" + rocket, "ABCDEFGHIJKL"},
      {"a malformed byte shows as a replacement", "AB\xFF" "CD", "AB\xEF\xBF\xBD" "CD"},
      {"a truncated sequence is not read past the end", "ABC\xE2\x82", "ABC\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"empty stays empty", "", ""},
  };
  for (const Cut& c : cases) EXPECT_EQ(ResultsListContainer::CutName(c.name), c.shown) << c.what;
}

}  // namespace
