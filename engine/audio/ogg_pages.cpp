/*
 * Finds pages and packets in Ogg bytes held in memory by reading page headers and lacing tables.
 * OggPageAt is the one place that checks a page against the bytes present. FinalOggPage tries it
 * at offsets going back from the end, and OggPacket steps from each page's end to the next,
 * joining segments into a packet.
 */
#include "engine/audio/ogg_pages.h"

namespace engine {

namespace {

constexpr size_t kHeaderSize = 27;  // before the lacing table
constexpr size_t kLargestPage = kHeaderSize + 255 + 255 * 255;

uint8_t At(std::span<const std::byte> b, size_t i) { return std::to_integer<uint8_t>(b[i]); }

}  // namespace

std::optional<OggPage> OggPageAt(std::span<const std::byte> b, size_t at) {
  if (at > b.size() || b.size() - at < kHeaderSize) return std::nullopt;
  if (At(b, at) != 'O' || At(b, at + 1) != 'g' || At(b, at + 2) != 'g' || At(b, at + 3) != 'S') return std::nullopt;
  const size_t segments = At(b, at + 26);
  size_t end = at + kHeaderSize + segments;
  // The lacing table must be present before the loop reads it. Lacing values 255 and 10 then give
  // a page of 27 + 2 + 265 bytes.
  if (end > b.size()) return std::nullopt;
  for (size_t s = 0; s < segments; ++s) end += At(b, at + kHeaderSize + s);
  if (end > b.size()) return std::nullopt;
  uint64_t granule = 0;
  for (size_t i = 0; i < 8; ++i) granule |= uint64_t{At(b, at + 6 + i)} << (8 * i);
  return OggPage{at, end, At(b, at + 5), granule};
}

std::optional<OggPage> FinalOggPage(std::span<const std::byte> b) {
  if (b.size() < kHeaderSize) return std::nullopt;
  const size_t earliest = b.size() > kLargestPage ? b.size() - kLargestPage : 0;
  // Starts at the last offset with room for a header and stops at `earliest`, inclusive.
  for (size_t at = b.size() - kHeaderSize + 1; at-- > earliest;)
    if (const auto page = OggPageAt(b, at); page && page->end == b.size()) return page;
  return std::nullopt;
}


// `current` carries over between pages, so a packet may span them. A 300-byte packet is laced 255,
// 45; a 510-byte one 255, 255, 0.
std::optional<std::vector<uint8_t>> OggPacket(std::span<const std::byte> b, int index) {
  std::vector<uint8_t> packet;
  int current = 0;
  for (auto page = OggPageAt(b, 0); page; page = OggPageAt(b, page->end)) {
    const size_t segments = At(b, page->start + 26);
    size_t body = page->start + kHeaderSize + segments;
    for (size_t s = 0; s < segments; ++s) {
      const size_t length = At(b, page->start + kHeaderSize + s);
      if (current == index)
        for (size_t i = body; i < body + length; ++i) packet.push_back(At(b, i));
      body += length;
      // A lacing value below 255 ends a packet.
      if (length < 255 && current++ == index) return packet;
    }
  }
  return std::nullopt;
}

}  // namespace engine
