// Hand-made Ogg pages for tests, and changes to the pages of a real stream. The checksum is left 0: the page reader does not check it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// A page with the lacing table `lacing` and the body `body`, or, when `body` is empty, as many
// bytes of 'A' as the lacing values add up to.
inline std::vector<std::byte> OggPageBytes(uint8_t flags, const std::vector<uint8_t>& lacing, std::string body = "") {
  std::vector<std::byte> page(26, std::byte{0});  // version, granule, serial, sequence, checksum: 0
  for (size_t i = 0; i < 4; ++i) page[i] = static_cast<std::byte>("OggS"[i]);
  page[5] = static_cast<std::byte>(flags);
  page.push_back(static_cast<std::byte>(lacing.size()));
  size_t total = 0;
  for (uint8_t l : lacing) {
    page.push_back(static_cast<std::byte>(l));
    total += l;
  }
  if (body.empty()) body.assign(total, 'A');
  for (char c : body) page.push_back(static_cast<std::byte>(c));
  return page;
}

// Offset of the last Ogg page, found by its capture pattern.
inline size_t LastPageStart(const std::vector<std::byte>& b) {
  for (size_t at = b.size() - 4; at-- > 0;)
    if (b[at] == std::byte{'O'} && b[at + 1] == std::byte{'g'} && b[at + 2] == std::byte{'g'} &&
        b[at + 3] == std::byte{'S'})
      return at;
  return 0;
}

// A stream with its last page's granule position (the stream's length) set to `frames`.
inline std::vector<std::byte> WithLength(std::vector<std::byte> b, uint64_t frames) {
  const size_t last = LastPageStart(b);
  for (size_t i = 0; i < 8; ++i) b[last + 6 + i] = static_cast<std::byte>(frames >> (8 * i));
  return b;
}

inline void Append(std::vector<std::byte>& to, const std::vector<std::byte>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace engine::testing
