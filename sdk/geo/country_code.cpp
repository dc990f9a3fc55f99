/*
 * Validates and upper-cases a two-letter code; the length is tested before indexing, and plain
 * ASCII ranges keep the result independent of the process locale.
 */
#include "sdk/geo/country_code.h"

namespace sdk {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::optional<std::string> NormalizeCountryCode(std::string_view code) {
  if (code.size() != 2 || !IsAsciiLetter(code[0]) || !IsAsciiLetter(code[1])) return std::nullopt;
  return std::string{ToUpperAscii(code[0]), ToUpperAscii(code[1])};
}

}  // namespace sdk
