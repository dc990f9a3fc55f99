// The page structure of an Ogg file, read without decoding: enough to tell a whole stream from
// a cut-off one and to look at a header packet before the decoder trusts the sizes inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct OggPage {
  size_t start = 0;
  size_t end = 0;      // one past its last body byte
  uint8_t flags = 0;   // header type: continued packet, first page, last page
  // Samples per channel decoded once the last packet ending on this page is; kNoGranule when
  // no packet ends on it.
  uint64_t granule = 0;
  static constexpr uint8_t kLastPageFlag = 0x04;
  static constexpr uint64_t kNoGranule = ~uint64_t{0};
};

// The page whose capture pattern is at `at`, when the bytes hold all of it.
std::optional<OggPage> OggPageAt(std::span<const std::byte> bytes, size_t at);

// The whole page the bytes end with exactly, when they end with one; a whole stream ends with
// a page flagged as its last.
std::optional<OggPage> FinalOggPage(std::span<const std::byte> bytes);

// Packet `index` (0 is the first) of the pages from the start, when they hold it whole.
std::optional<std::vector<uint8_t>> OggPacket(std::span<const std::byte> bytes, int index);

}  // namespace engine
