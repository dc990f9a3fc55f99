#include "engine/content/quote.h"

namespace engine {

namespace {

// Bytes of the well-formed UTF-8 character at the start of `s`, or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t Utf8Length(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
  else return 0;
  if (s.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

void AppendHex(std::string& out, unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
}

// Appends the escaped prefix of `value` that fits the limit; returns the bytes it took.
size_t AppendEscaped(std::string& out, std::string_view value) {
  size_t i = 0;
  while (i < value.size()) {
    const size_t length = Utf8Length(value.substr(i));
    if (i + (length ? length : 1) > kQuoteLimit) break;
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (length == 0) AppendHex(out, c);
    else if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) AppendHex(out, c);
    else out.append(value.substr(i, length));
    i += length ? length : 1;
  }
  return i;
}

}  // namespace

std::string Quote(std::string_view value) {
  std::string out = "\"";
  const size_t taken = AppendEscaped(out, value);
  out += '"';
  if (taken < value.size()) out += "...";
  return out;
}

std::string ShortText(std::string_view value) {
  std::string out;
  if (AppendEscaped(out, value) < value.size()) out += "...";
  return out;
}

}  // namespace engine
