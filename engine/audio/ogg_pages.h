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
  static constexpr uint8_t kLastPageFlag = 0x04;
};

// The page whose capture pattern is at `at`, when the bytes hold all of it.
std::optional<OggPage> OggPageAt(std::span<const std::byte> bytes, size_t at);

// True when the bytes end exactly with a whole page flagged as the last of its stream.
bool EndsWithLastOggPage(std::span<const std::byte> bytes);

// Packet `index` (0 is the first) of the pages from the start, when they hold it whole.
std::optional<std::vector<uint8_t>> OggPacket(std::span<const std::byte> bytes, int index);

}  // namespace engine
