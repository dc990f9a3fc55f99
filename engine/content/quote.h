// How content problem messages show a value from a file: a short prefix at most, in double
// quotes, escaped, so a huge or broken value cannot make a huge or broken message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The longest prefix of a value (in bytes) that a message quotes.
inline constexpr size_t kQuoteLimit = 64;

// `value` in double quotes: '"', '\' and control characters escaped, bytes that are not UTF-8
// shown as \xNN; past kQuoteLimit bytes it is cut at a character boundary and ends in "...".
std::string Quote(std::string_view value);
// The same without the quotes, for text that is not set off (the keys of a JSON path).
std::string ShortText(std::string_view value);

}  // namespace engine
