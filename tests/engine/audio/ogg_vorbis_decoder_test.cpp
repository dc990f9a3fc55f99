#include "engine/audio/ogg_vorbis_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/ogg_pages.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/audio/ogg_page_builder.h"

namespace engine {
namespace {

using Bytes = std::vector<std::byte>;

// Offset of the last Ogg page, found by its capture pattern.
size_t LastPageStart(const Bytes& b) {
  for (size_t at = b.size() - 4; at-- > 0;)
    if (b[at] == std::byte{'O'} && b[at + 1] == std::byte{'g'} && b[at + 2] == std::byte{'g'} &&
        b[at + 3] == std::byte{'S'})
      return at;
  return 0;
}

// Offset of the comment header: the body of the second page of the fixture.
size_t CommentHeaderStart(const Bytes& b) {
  const auto first = OggPageAt(b, 0);
  return first->end + 27 + std::to_integer<size_t>(b[first->end + 26]);
}

uint32_t U32(const Bytes& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= std::to_integer<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

void SetU32(Bytes& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::byte>(v >> (8 * i));
}

size_t Find(const Bytes& b, std::string_view text) {
  for (size_t at = 0; at + text.size() <= b.size(); ++at)
    if (std::equal(text.begin(), text.end(), b.begin() + static_cast<ptrdiff_t>(at),
                   [](char c, std::byte x) { return static_cast<std::byte>(c) == x; }))
      return at;
  ADD_FAILURE() << "not found: " << text;
  return 0;
}

Bytes Cut(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

TEST(OggVorbisDecoderTest, RefusesBadStreamsWithTheReason) {
  const Bytes good = testing::AudioFixtureBytes("tone_stereo.ogg");
  ASSERT_GT(good.size(), 1000u);
  Bytes garbage = {std::byte{'O'}, std::byte{'g'}, std::byte{'g'}, std::byte{'S'}};
  garbage.resize(200, std::byte{0x5A});
  Bytes endFlagCleared = good;
  endFlagCleared[LastPageStart(good) + 5] &= std::byte{0xFB};
  Bytes notVorbis = testing::OggPageBytes(0x02, {30});
  testing::Append(notVorbis, testing::OggPageBytes(OggPage::kLastPageFlag, {20, 40}));

  // The comment header is the second packet; its vendor length, then its comment count, follow
  // the packet type and "vorbis".
  const size_t comments = CommentHeaderStart(good);
  ASSERT_EQ(good[comments], std::byte{3});
  Bytes hugeVendor = good;
  SetU32(hugeVendor, comments + 7, 0x7FFFFFF8u);
  // The setup header ("\x05vorbis") starts with the codebook count and the first codebook's
  // sync pattern "BCV".
  Bytes brokenCodebook = good;
  const size_t setup = Find(good, "\x05vorbis");
  ASSERT_EQ(brokenCodebook[setup + 8], std::byte{'B'});
  brokenCodebook[setup + 8] = std::byte{'X'};
  // Then the codebook's dimensions (2 bytes) and entries (3 bytes).
  Bytes hugeCodebook = good;
  for (size_t i = 13; i < 16; ++i) hugeCodebook[setup + i] = std::byte{0xFF};
  Bytes hugeCount = good;
  SetU32(hugeCount, comments + 11 + U32(good, comments + 7), 0xFFFFFFFFu);

  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"a capture pattern and garbage", garbage, "truncated: the file ends inside the Vorbis headers"},
      {"whole pages of something else", notVorbis, "the Ogg stream does not start with Vorbis audio"},
      {"a codebook of 16 million entries", hugeCodebook, "MiB of decoder memory"},
      {"a vendor name longer than its header", hugeVendor, "comment header declares more bytes than it holds"},
      {"more comments than its header holds", hugeCount, "comment header declares more bytes than it holds"},
      {"cut inside the first page", Cut(good, 30), "truncated: the file ends inside the Vorbis headers"},
      {"cut inside the setup header", Cut(good, 1000), "truncated: the file ends inside the Vorbis headers"},
      {"a broken codebook", brokenCodebook, "the Vorbis headers are corrupt or cut short"},
      {"cut inside the last page", Cut(good, good.size() - 100), "truncated: the file does not end"},
      {"cut before the last page", Cut(good, LastPageStart(good)), "truncated: the file does not end"},
      {"a last page not marked as the end", endFlagCleared, "truncated: the file does not end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodeOggVorbis("clip", c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const AudioClipError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// Four bytes changed in the audio of a fixture make it decode to values far beyond full scale;
// they are clipped, where the decoder's own 16-bit conversion overflows.
TEST(OggVorbisDecoderTest, ClipsSamplesBeyondFullScale) {
  Bytes loud = testing::AudioFixtureBytes("tone_stereo.ogg");
  ASSERT_EQ(loud.size(), 5307u);
  const std::pair<size_t, uint8_t> changes[] = {{145, 0xB6}, {1574, 0x98}, {2733, 0xEB}, {3367, 0xAB}};
  for (const auto& [at, value] : changes) loud[at] = std::byte{value};
  const auto clip = DecodeOggVorbis("loud", loud);
  EXPECT_EQ(clip->FrameCount(), 17640);
  const auto [low, high] = std::minmax_element(clip->Int16Samples().begin(), clip->Int16Samples().end());
  EXPECT_EQ(*low, -32767);
  EXPECT_EQ(*high, 32767);
}

// Found by fuzzing: a codebook of hundreds of dimensions, whose lookup table the decoder would
// size through a float-to-int conversion that overflows.
TEST(OggVorbisDecoderTest, RefusesACodebookTooLargeToSize) {
  try {
    DecodeOggVorbis("oversized", testing::AudioFixtureBytes("oversized_codebook.ogg"));
    ADD_FAILURE() << "decoded";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find("codebook"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine
