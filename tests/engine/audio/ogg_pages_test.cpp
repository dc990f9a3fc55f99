/*
 * Reads packets and pages out of small Ogg streams put together by hand. A page's lacing values
 * give the sizes of its segments; a packet runs on through values of 255 and ends at the first
 * smaller one, even on a later page. The tests ask for packets by number and for the final page,
 * and expect an empty result where the bytes do not hold the whole of it.
 */
#include "engine/audio/ogg_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/audio/ogg_page_builder.h"

namespace engine {
namespace {

using testing::Append;
using testing::OggPageBytes;

constexpr uint8_t kLast = OggPage::kLastPageFlag;

TEST(OggPagesTest, PacketsAreJoinedAcrossSegmentsAndPages) {
  // Packet 0: 10 bytes of 'a'. Packet 1: 255 + 255 bytes of 'b', then 7 more on the next page.
  // Packet 2: 3 bytes of 'c'.
  std::vector<std::byte> file = OggPageBytes(0x02, {10}, std::string(10, 'a'));
  // Both lacing values are 255, so packet 1 is still open when this page ends.
  Append(file, OggPageBytes(0, {255, 255}, std::string(510, 'b')));
  // Flag 0x01 marks a page that begins inside a packet. The 7 closes packet 1 at 255 + 255 + 7 =
  // 517 bytes, and the 3 is packet 2.
  Append(file, OggPageBytes(0x01 | kLast, {7, 3}, "bbbbbbbccc"));

  const auto p0 = OggPacket(file, 0);
  const auto p1 = OggPacket(file, 1);
  const auto p2 = OggPacket(file, 2);
  ASSERT_TRUE(p0 && p1 && p2);
  EXPECT_EQ(*p0, std::vector<uint8_t>(10, 'a'));
  EXPECT_EQ(*p1, std::vector<uint8_t>(255 + 255 + 7, 'b'));
  EXPECT_EQ(*p2, std::vector<uint8_t>(3, 'c'));
  EXPECT_FALSE(OggPacket(file, 3));
  const auto final = FinalOggPage(file);
  ASSERT_TRUE(final);
  EXPECT_EQ(final->flags & kLast, kLast);
}

TEST(OggPagesTest, APacketThePagesDoNotHoldWholeIsMissing) {
  std::vector<std::byte> file = OggPageBytes(0x02, {10});
  Append(file, OggPageBytes(0, {255}));  // packet 1 goes on past this page
  EXPECT_TRUE(OggPacket(file, 0));
  EXPECT_FALSE(OggPacket(file, 1));
  file.resize(file.size() - 1);  // the second page cut short
  EXPECT_FALSE(OggPacket(file, 1));
  // Offset 10 lies inside the first page's header.
  EXPECT_FALSE(OggPageAt(file, 10)) << "no capture pattern there";
}

TEST(OggPagesTest, OnlyAWholeFlaggedLastPageEndsTheStream) {
  struct Case {
    const char* what;
    std::vector<std::byte> file;
    bool ends;
  };
  std::vector<std::byte> whole = OggPageBytes(0x02, {30});
  Append(whole, OggPageBytes(kLast, {40, 5}));
  std::vector<std::byte> unflagged = OggPageBytes(0x02, {30});
  Append(unflagged, OggPageBytes(0, {40, 5}));
  std::vector<std::byte> cut = whole;
  cut.resize(cut.size() - 1);
  std::vector<std::byte> trailing = whole;
  // The last page must end exactly where the file does, so one extra byte is enough to fail.
  trailing.push_back(std::byte{0});
  const Case cases[] = {
      {"whole", whole, true},
      {"not flagged", unflagged, false},
      {"cut inside the last page", cut, false},
      {"a byte after the last page", trailing, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    const auto page = FinalOggPage(c.file);
    // No page at all and a page without the flag both count as a stream that does not end.
    EXPECT_EQ(page && (page->flags & kLast), c.ends) << c.what;
  }
}

// The granule position is eight bytes, least significant first; all ones means no packet ends
// on the page.
TEST(OggPagesTest, TheFinalPageGivesItsGranulePositionWhole) {
  // 5 << 32 | 7 has bits in both halves, so a reader that took only four bytes would return 7.
  const uint64_t cases[] = {0, 17640, uint64_t{5} << 32 | 7, OggPage::kNoGranule};
  for (const uint64_t granule : cases) {
    SCOPED_TRACE(granule);
    std::vector<std::byte> file = OggPageBytes(0x02, {30});
    std::vector<std::byte> last = OggPageBytes(kLast, {40});
    // The granule position fills bytes 6 to 13 of the page header.
    for (size_t i = 0; i < 8; ++i) last[6 + i] = static_cast<std::byte>(granule >> (8 * i));
    Append(file, last);
    const auto page = FinalOggPage(file);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->granule, granule);
    // The start is an offset in the file. The first page takes 27 header bytes, one lacing value
    // and 30 body bytes, so it is 58.
    EXPECT_EQ(page->start, file.size() - last.size());
  }
}

}  // namespace
}  // namespace engine
