/*
 * Checks the UTF-8 helpers both ways: bytes to code points, and code points to bytes with the
 * offsets of their boundaries. Malformed input has to decode to replacement characters without
 * stopping, and counting has to agree with decoding on the same bytes.
 */
#include "engine/ui/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::utf8 {
namespace {

// Decode reports through `length` how many bytes it used, and the loop steps by that. A length of
// zero would keep it from ending, so malformed bytes must use up at least one too.
std::vector<char32_t> DecodeAll(std::string_view text) {
  std::vector<char32_t> out;
  size_t length = 0;
  for (size_t at = 0; at < text.size(); at += length) out.push_back(Decode(text, at, length));
  return out;
}

TEST(Utf8, DecodesEveryTextAndReplacesWhatIsMalformed) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<char32_t> expected;
  };
  // Malformed sequences give one replacement per byte, so a surrogate's three bytes give three.
  // Some literals are split, as in "\x80" "b", because a hex escape would otherwise take the
  // following letter as another digit.
  const Case cases[] = {
      {"ascii", "Go!", {'G', 'o', '!'}},
      {"cyrillic", "Жук", {0x416, 0x443, 0x43A}},
      {"three and four bytes", "\xE2\x80\xA6\xF0\x9F\x98\x80", {0x2026, 0x1F600}},
      {"a lone continuation byte", "a\x80" "b", {'a', kReplacement, 'b'}},
      {"a sequence cut short at the end", "a\xD0", {'a', kReplacement}},
      {"a sequence broken by a plain byte", "\xE2\x80" "a", {kReplacement, kReplacement, 'a'}},
      {"an overlong form", "\xC0\x80", {kReplacement, kReplacement}},
      {"a surrogate", "\xED\xA0\x80", {kReplacement, kReplacement, kReplacement}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {kReplacement, kReplacement, kReplacement, kReplacement}},
      {"a byte that never starts a sequence", "\xFF", {kReplacement}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeAll(c.text), c.expected);
    EXPECT_EQ(Count(c.text), c.expected.size());
  }
}

TEST(Utf8, EncodesAndFindsCharacterBoundaries) {
  std::string text;
  for (const char32_t c : {U'Н', U'и', U'к', U'!', U'\U0001F600'}) Append(text, c);
  EXPECT_EQ(text, "Ник!\xF0\x9F\x98\x80");
  EXPECT_EQ(OffsetOf(text, 0), 0u);
  // The three Cyrillic letters take two bytes each, so character 2 starts at byte 4, "!" at 6 and
  // the emoji at 7. An index past the end gives the text's size.
  EXPECT_EQ(OffsetOf(text, 2), 4u);
  EXPECT_EQ(OffsetOf(text, 4), 7u);
  EXPECT_EQ(OffsetOf(text, 99), text.size());
  // Stepping back from the end crosses all four bytes of the emoji, from 11 to 7; at 0 there is
  // nowhere to go and the offset stays.
  EXPECT_EQ(PreviousOffset(text, text.size()), 7u);
  EXPECT_EQ(PreviousOffset(text, 4), 2u);
  EXPECT_EQ(PreviousOffset(text, 0), 0u);
  std::string bad;
  Append(bad, 0xD800);
  EXPECT_EQ(bad, "\xEF\xBF\xBD") << "a surrogate is written as the replacement character";
}

}  // namespace
}  // namespace engine::utf8
