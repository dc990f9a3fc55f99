/*
 * Builds a test name by dropping every character that is not alphanumeric and capitalising the one
 * that follows a gap.
 */
#include "tests/support/case_name.h"

#include <cctype>

namespace hop_test {

std::string CaseName(std::string_view description) {
  std::string name;
  bool wordStart = true;
  for (const char c : description) {
    // The <cctype> functions need a non-negative value, and plain char may be signed.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'') continue;  // "a variable's value": one word
    if (!std::isalnum(byte)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
    wordStart = false;
  }
  return name;
}

}  // namespace hop_test
