/*
 * Compares quoted strings with expected text, covering escapes, broken UTF-8 and the length limit.
 * Bytes that form valid characters stay as they are, while control characters and invalid bytes
 * appear as escapes. A cut value ends in three dots after the closing quote.
 */
#include "engine/content/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Quote, QuotesAShortPrefixEscapedWithBrokenUtf8Shown) {
  // Sixty-four bytes fit exactly. The limit counts bytes, so 63 letters and a two-byte character
  // make 65, and the quote stops after the 63 letters.
  const std::string a64(64, 'a');
  const struct {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "templates/racer", R"("templates/racer")"},
      {"empty", "", R"("")"},
      {"quotes and backslashes", R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
      {"control characters", "a\nb\tc\x01" "d\x7f", R"("a\nb\tc\x01d\x7F")"},
      {"well-formed UTF-8 kept", "Zürich → 東京 🏁", "\"Zürich → 東京 🏁\""},
      {"a stray byte", "ab\xff" "cd", R"("ab\xFFcd")"},
      {"a cut sequence", "ab\xe6\x9d", R"("ab\xE6\x9D")"},
      {"an overlong form", "\xc0\xaf", R"("\xC0\xAF")"},
      {"a surrogate", "\xed\xa0\x80", R"("\xED\xA0\x80")"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", R"("\xF4\x90\x80\x80")"},
      {"exactly the limit", a64, "\"" + a64 + "\""},
      {"past the limit", a64 + "bbbb", "\"" + a64 + "\"..."},
      {"a character across the limit is left out whole", std::string(63, 'a') + "é", "\"" + std::string(63, 'a') + "\"..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Quote(c.in), c.out);
  }
}

TEST(Quote, AHugeValueMakesAShortQuote) {
  const std::string huge(50'000'000, '\xff');
  // In the worst case each quoted byte becomes four characters, such as \xFF. The 5 covers two
  // quotes and three dots, so with a limit of 64 the result is at most 261.
  EXPECT_LE(Quote(huge).size(), 4 * kQuoteLimit + 5);
}

}  // namespace
}  // namespace engine
