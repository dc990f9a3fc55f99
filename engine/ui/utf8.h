// UTF-8 decoding for text layout and input: one code point at a time, with the byte offset
// each starts at. A malformed or truncated sequence, an overlong form, a surrogate or a value
// above U+10FFFF decodes as U+FFFD and costs one byte, so any text decodes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `at` (below text.size()), and how many bytes it took.
char32_t Decode(std::string_view text, size_t at, size_t& length);
// Appends the UTF-8 form of `c`.
void Append(std::string& out, char32_t c);
// Code points in `text`.
size_t Count(std::string_view text);
// The byte offset just past the first `count` code points (text.size() when there are fewer).
size_t OffsetOf(std::string_view text, size_t count);
// The byte offset of the code point that ends at `end` (0 for 0).
size_t PreviousOffset(std::string_view text, size_t end);

}  // namespace engine::utf8
