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
using testing::LastPageStart;
using testing::WithLength;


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

Bytes Changed(Bytes b, size_t at, uint8_t value) {
  b[at] = std::byte{value};
  return b;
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

  // The identification header is the first page's one packet, after its 27-byte page header
  // and one lacing value: type and "vorbis", version, channels, rate, bit rates, block sizes,
  // framing bit.
  const size_t id = 28;
  ASSERT_EQ(good[id], std::byte{1});
  ASSERT_EQ(good[id + 11], std::byte{2});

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
    bool inHeaders = true;  // reading the headers alone refuses it too; else decoding only
  };
  const Case cases[] = {
      {"a capture pattern and garbage", garbage, "truncated: the file ends inside the Vorbis headers"},
      {"whole pages of something else", notVorbis, "the Ogg stream does not start with Vorbis audio"},
      {"a codebook of 16 million entries", hugeCodebook, "MiB of decoder memory", false},
      {"a vendor name longer than its header", hugeVendor, "comment header declares more bytes than it holds"},
      {"more comments than its header holds", hugeCount, "comment header declares more bytes than it holds"},
      {"cut inside the first page", Cut(good, 30), "truncated: the file ends inside the Vorbis headers"},
      {"cut inside the setup header", Cut(good, 1000), "truncated: the file ends inside the Vorbis headers"},
      {"a broken codebook", brokenCodebook, "the Vorbis headers are corrupt or cut short", false},
      {"cut inside the last page", Cut(good, good.size() - 100), "truncated: the file does not end"},
      {"cut before the last page", Cut(good, LastPageStart(good)), "truncated: the file does not end"},
      {"a last page not marked as the end", endFlagCleared, "truncated: the file does not end"},
      {"a Vorbis version other than 0", Changed(good, id + 7, 1), "of Vorbis version 1, not 0"},
      {"no channels", Changed(good, id + 11, 0), "the stream declares no channels"},
      {"more channels than the decoder takes", Changed(good, id + 11, 17), "more channels than supported"},
      {"a sample rate of 0", [&] {
         Bytes b = good;
         SetU32(b, id + 12, 0);
         return b;
       }(), "a sample rate of 0 Hz"},
      {"a short block longer than the long one", Changed(good, id + 28, 0x9B), "headers are corrupt"},
      {"no framing bit", Changed(good, id + 29, 0), "headers are corrupt"},
      {"a second packet that is no comment header", Changed(good, comments, 4), "headers are corrupt"},
      {"a last page on which no packet ends", WithLength(good, ~uint64_t{0}), "declares no length"},
      {"a length beyond what the decoder reads", WithLength(good, uint64_t{1} << 40), "more than the decoder reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const OggVorbisHeader header = ReadOggVorbisHeader(c.bytes);
      if (c.inHeaders) ADD_FAILURE() << "the headers were read";
      // The codebooks are the decoder's to read: the rest of the headers is whole.
      EXPECT_EQ(header.channels, 2);
      EXPECT_EQ(header.frames, 17640);
    } catch (const AudioClipError& e) {
      EXPECT_TRUE(c.inHeaders) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    try {
      DecodeOggVorbis(c.bytes);
      ADD_FAILURE() << "decoded";
    } catch (const AudioClipError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// The length comes from the last page and the rest from the identification header; decoding
// gives exactly that many samples.
TEST(OggVorbisDecoderTest, TheHeadersGiveTheLengthDecodingGives) {
  struct Case {
    const char* file;
    int channels;
    int sampleRate;
    int64_t frames;
  };
  const Case cases[] = {{"tone_stereo.ogg", 2, 44100, 17640}, {"tone_mono.ogg", 1, 22050, 7717}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes bytes = testing::AudioFixtureBytes(c.file);
    const OggVorbisHeader header = ReadOggVorbisHeader(bytes);
    EXPECT_EQ(header.channels, c.channels);
    EXPECT_EQ(header.sampleRate, c.sampleRate);
    EXPECT_EQ(header.frames, c.frames);
    EXPECT_EQ(DecodeOggVorbis(bytes).size(), static_cast<size_t>(c.frames * c.channels));
  }
}

// Faults only decoding finds: the headers are whole, the audio is not what they declare.
TEST(OggVorbisDecoderTest, AudioShorterThanItsLengthIsCorrupt) {
  const Bytes good = testing::AudioFixtureBytes("tone_stereo.ogg");
  const Bytes longer = WithLength(good, 17640 + 20000);
  EXPECT_EQ(ReadOggVorbisHeader(longer).frames, 37640);
  try {
    DecodeOggVorbis(longer);
    ADD_FAILURE() << "decoded";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find("samples decoded where the stream declares 37640"), std::string::npos)
        << e.what();
  }
  // A shorter declared length ends the clip there.
  EXPECT_EQ(DecodeOggVorbis(WithLength(good, 1000)).size(), 2000u);
}

// Four bytes changed in the audio of a fixture make it decode to values far beyond full scale;
// they are clipped, where the decoder's own 16-bit conversion overflows.
TEST(OggVorbisDecoderTest, ClipsSamplesBeyondFullScale) {
  Bytes loud = testing::AudioFixtureBytes("tone_stereo.ogg");
  ASSERT_EQ(loud.size(), 5307u);
  const std::pair<size_t, uint8_t> changes[] = {{145, 0xB6}, {1574, 0x98}, {2733, 0xEB}, {3367, 0xAB}};
  for (const auto& [at, value] : changes) loud[at] = std::byte{value};
  const std::vector<int16_t> samples = DecodeOggVorbis(loud);
  EXPECT_EQ(samples.size(), 2u * 17640);
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  EXPECT_EQ(*low, -32767);
  EXPECT_EQ(*high, 32767);
}

// Found by fuzzing: a codebook of hundreds of dimensions, whose lookup table the decoder would
// size through a float-to-int conversion that overflows.
TEST(OggVorbisDecoderTest, RefusesACodebookTooLargeToSize) {
  try {
    DecodeOggVorbis(testing::AudioFixtureBytes("oversized_codebook.ogg"));
    ADD_FAILURE() << "decoded";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find("codebook"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine
