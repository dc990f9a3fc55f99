/*
 * Converts between UTF-8 bytes and code points. Count, OffsetOf and PreviousOffset step through
 * the text by the length Decode returns, so they agree on where a code point starts, malformed
 * bytes included. They scan from the beginning, so their cost grows with the distance covered.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {

char32_t Decode(std::string_view text, size_t at, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  length = 1;
  if (lead < 0x80) return lead;
  int extra;
  char32_t c;
  char32_t minimum;
  // The lead byte gives the continuation count, the first payload bits and the smallest value that
  // needs this length. For E2 82 AC, c goes from 2 to 0x82 to 0x20AC.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  if (at + extra >= text.size()) return kReplacement;  // cut short
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (next & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 gives 0, below 0x80. `length` is still 1 here, so
  // the caller resumes at the next byte.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  length = static_cast<size_t>(extra) + 1;
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t Count(std::string_view text) {
  size_t count = 0, length = 0;
  for (size_t at = 0; at < text.size(); at += length, ++count) Decode(text, at, length);
  return count;
}

size_t OffsetOf(std::string_view text, size_t count) {
  size_t at = 0, length = 0;
  for (size_t n = 0; n < count && at < text.size(); ++n, at += length) Decode(text, at, length);
  return at < text.size() ? at : text.size();
}

size_t PreviousOffset(std::string_view text, size_t end) {
  size_t at = 0, length = 0, previous = 0;
  // An `end` inside a sequence gives the start of that sequence.
  while (at < end && at < text.size()) {
    previous = at;
    Decode(text, at, length);
    at += length;
  }
  return previous;
}

}  // namespace engine::utf8
