/*
 * Builds small WAV files in memory, byte by byte, and checks what DecodeWav makes of them. The Put
 * helpers write little-endian fields, Fmt and FmtExtensible build the body of a format chunk, and
 * Riff joins chunks into a whole file with correct sizes unless a test overrides one. Decode then
 * either returns a clip, whose channels, frames and samples are compared, or throws
 * AudioClipError, whose text is searched for the reason. One truncation case starts from a fixture
 * file instead of built bytes.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

using Bytes = std::vector<std::byte>;

// Keeps the low 16 bits and drops the rest, low byte first: 0x1234 becomes 0x34, 0x12.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<std::byte>(v & 0xFF));
  out.push_back(static_cast<std::byte>((v >> 8) & 0xFF));
}

void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Reads exactly four characters, so a shorter id must carry its own padding, as "fmt " does with
// its trailing space.
void PutId(Bytes& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(id[i]));
}

struct Chunk {
  const char* id;
  Bytes body;
  // Lets a header lie about its length while the body stays small, so a chunk of nearly 4 GiB can
  // be declared with 8 real bytes behind it.
  std::optional<uint32_t> declared;  // a size other than the body's
};

// A RIFF file of `chunks`, with odd chunks padded.
Bytes Riff(const std::vector<Chunk>& chunks, const char* form = "WAVE", std::optional<uint32_t> riffSize = {}) {
  Bytes body;
  // The form id goes into the body because the RIFF size counts it: a file without chunks declares
  // 4, and the size is that of the file less 8.
  PutId(body, form);
  for (const Chunk& c : chunks) {
    PutId(body, c.id);
    Put32(body, c.declared.value_or(static_cast<uint32_t>(c.body.size())));
    body.insert(body.end(), c.body.begin(), c.body.end());
    // The pad byte is left out of the chunk's own size but counted in the RIFF size. A LIST body
    // of 3 bytes declares 3 and takes up 4.
    if (c.body.size() % 2) body.push_back(std::byte{0});
  }
  Bytes out;
  PutId(out, "RIFF");
  Put32(out, riffSize.value_or(static_cast<uint32_t>(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes Fmt(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits, std::optional<uint16_t> blockAlign = {}) {
  Bytes f;
  // One frame in bytes: 2 channels of 16 bits give 4. Encodings whose frames are not whole samples
  // need an explicit value, since 1 channel of 4 bits would give 0 here.
  const uint16_t align = blockAlign.value_or(static_cast<uint16_t>(channels * bits / 8));
  Put16(f, encoding);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * align);
  Put16(f, align);
  Put16(f, bits);
  return f;
}

// The extensible header; `guidTail` false spoils the fixed part of the sub-format GUID.
Bytes FmtExtensible(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits, bool guidTail = true) {
  // 0xFFFE in the encoding field marks the extensible layout; the real encoding follows at the
  // start of the sub-format GUID.
  Bytes f = Fmt(0xFFFE, channels, rate, bits);
  // Size of the extension after this field: 2 bytes of valid bits, 4 of channel mask and 16 of
  // GUID. With the 16 basic bytes and this field the chunk is 40 bytes long.
  Put16(f, 22);
  Put16(f, bits);
  Put32(f, 0x3);  // front left and right
  Put16(f, encoding);
  const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  // XOR with a nonzero value changes every byte of the tail, while the encoding before it stays a
  // known one, so only the tail can cause a refusal.
  for (uint8_t b : tail) f.push_back(static_cast<std::byte>(guidTail ? b : b ^ 0x5A));
  return f;
}

Bytes Pcm16(std::initializer_list<int16_t> samples) {
  Bytes out;
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

Bytes Zeros(size_t n) { return Bytes(n, std::byte{0}); }

std::unique_ptr<AudioClip> Decode(const Bytes& bytes) { return DecodeWav("clip", bytes); }

TEST(WavDecoderTest, ReadsTheLayoutsWritersProduce) {
  struct Case {
    const char* what;
    Bytes file;
    int channels;
    int64_t frames;
  };
  // Four samples shared by all the cases: 2 frames when read as stereo, 4 when read as mono.
  const Bytes pcm = Pcm16({100, -100, 200, -200});
  const Case cases[] = {
      {"plain PCM", Riff({{"fmt ", Fmt(1, 2, 8000, 16), {}}, {"data", pcm, {}}}), 2, 2},
      {"extensible PCM", Riff({{"fmt ", FmtExtensible(1, 2, 8000, 16), {}}, {"data", pcm, {}}}), 2, 2},
      {"data before fmt", Riff({{"data", pcm, {}}, {"fmt ", Fmt(1, 1, 8000, 16), {}}}), 1, 4},
      {"an odd chunk before, padded",
       Riff({{"LIST", Zeros(3), {}}, {"fmt ", Fmt(1, 1, 8000, 16), {}}, {"data", pcm, {}}}), 1, 4},
      {"a RIFF size of 0", Riff({{"fmt ", Fmt(1, 1, 8000, 16), {}}, {"data", pcm, {}}}, "WAVE", 0u), 1, 4},
      {"a RIFF size of its maximum",
       Riff({{"fmt ", Fmt(1, 1, 8000, 16), {}}, {"data", pcm, {}}}, "WAVE", 0xFFFFFFFFu), 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto clip = Decode(c.file);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->FrameCount(), c.frames);
    ASSERT_EQ(clip->Int16Samples().size(), 4u);
    // Samples at positions 1 and 2 show that order, sign and start offset are right, whichever
    // chunks came before the data.
    EXPECT_EQ(clip->Int16Samples()[1], -100);
    EXPECT_EQ(clip->Int16Samples()[2], 200);
  }
}

TEST(WavDecoderTest, IgnoresBytesAfterTheRiffSize) {
  Bytes file = Riff({{"fmt ", Fmt(1, 1, 8000, 16), {}}, {"data", Pcm16({7, 8}), {}}});
  // Junk that would read as a second, bogus data chunk.
  PutId(file, "data");
  // Appended after Riff has fixed the size, so this header lies outside the declared RIFF length.
  // If it were read, it would claim 16777215 bytes with none following.
  Put32(file, 0xFFFFFF);
  EXPECT_EQ(Decode(file)->FrameCount(), 2);
}

TEST(WavDecoderTest, ConvertsEightBitAndFloatSamples) {
  // Eight-bit WAV samples are unsigned with silence at 128, so the expected value is (byte - 128)
  // * 256: 0 gives -32768 and 255 gives 32512. Three bytes also make the data chunk odd and
  // therefore padded.
  const Bytes eight = {std::byte{0}, std::byte{128}, std::byte{255}};
  const auto clip8 = Decode(Riff({{"fmt ", Fmt(1, 1, 8000, 8), {}}, {"data", eight, {}}}));
  ASSERT_EQ(clip8->Int16Samples().size(), 3u);
  EXPECT_EQ(clip8->Int16Samples()[0], -32768);
  EXPECT_EQ(clip8->Int16Samples()[1], 0);
  EXPECT_EQ(clip8->Int16Samples()[2], 127 * 256);

  Bytes floats;
  for (float v : {0.25f, -1.0f}) {
    // Copying the bits through an integer lets Put32 write the float in little-endian order on any
    // host.
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Put32(floats, bits);
  }
  const auto clipF = Decode(Riff({{"fmt ", FmtExtensible(3, 1, 8000, 32), {}}, {"data", floats, {}}}));
  EXPECT_EQ(clipF->Format(), SampleFormat::Float32);
  ASSERT_EQ(clipF->FloatSamples().size(), 2u);
  EXPECT_EQ(clipF->FloatSamples()[0], 0.25f);
  EXPECT_EQ(clipF->FloatSamples()[1], -1.0f);
}

TEST(WavDecoderTest, RefusesBadFilesWithTheReason) {
  struct Case {
    const char* what;
    // A function, so that the bytes are built when the loop reaches the case, inside its try
    // block.
    std::function<Bytes()> file;
    const char* reason;
  };
  const Bytes pcm = Pcm16({1, 2, 3, 4});
  const auto good = [&](Bytes fmt) { return Riff({{"fmt ", std::move(fmt), {}}, {"data", pcm, {}}}); };
  // Works on its own copy. resize would pad with zeros if size exceeded the length, so a case
  // meant to truncate needs an input longer than size.
  const auto cut = [](Bytes b, size_t size) {
    b.resize(size);
    return b;
  };
  // The wanted reasons include the numbers worked out from the file: three 16-bit samples are 6
  // bytes, which 4-byte stereo frames do not divide. Apart from the tested defect a file is kept
  // plausible, so that another check does not refuse it first.
  const Case cases[] = {
      {"only the RIFF id and size", [&] { return cut(good(Fmt(1, 1, 8000, 16)), 8); }, "fewer than the 12"},
      {"another RIFF form", [&] { return Riff({}, "AVI "); }, "form 'AVI ', not WAVE"},
      {"no fmt chunk", [&] { return Riff({{"data", pcm, {}}}); }, "no 'fmt ' chunk"},
      {"no data chunk", [&] { return Riff({{"fmt ", Fmt(1, 1, 8000, 16), {}}}); }, "no 'data' chunk"},
      {"a short fmt chunk", [&] { return good(cut(Fmt(1, 1, 8000, 16), 14)); }, "fewer than the 16"},
      {"a short extensible fmt chunk", [&] { return good(cut(FmtExtensible(1, 1, 8000, 16), 30)); },
       "fewer than 40"},
      {"an unknown extensible sub-format", [&] { return good(FmtExtensible(1, 1, 8000, 16, false)); },
       "unknown sub-format"},
      {"a huge data size",
       [&] { return Riff({{"fmt ", Fmt(1, 1, 8000, 16), {}}, {"data", pcm, 0xFFFFFFF0u}}); },
       "truncated: chunk 'data' declares 4294967280 bytes but 8 follow"},
      {"a huge size of another chunk",
       [&] { return Riff({{"LIST", Zeros(4), 0x7FFFFFFFu}, {"fmt ", Fmt(1, 1, 8000, 16), {}}, {"data", pcm, {}}}); },
       "truncated: chunk 'LIST' declares 2147483647 bytes"},
      {"cut inside the data", [&] { return cut(testing::AudioFixtureBytes("tone_mono16.wav"), 1000); },
       "truncated: chunk 'data' declares"},
      {"24-bit PCM", [&] { return good(Fmt(1, 1, 8000, 24)); }, "24-bit integer PCM is not supported"},
      {"ADPCM", [&] { return good(Fmt(2, 1, 8000, 4, 256)); }, "encoding 0x0002 is not supported"},
      {"64-bit float", [&] { return good(Fmt(3, 1, 8000, 64)); }, "64-bit float samples are not supported"},
      {"no channels", [&] { return good(Fmt(1, 0, 8000, 16)); }, "declares 0 channels"},
      {"no sample rate", [&] { return good(Fmt(1, 1, 0, 16)); }, "sample rate of 0 Hz"},
      {"a sample rate beyond int", [&] { return good(Fmt(1, 1, 0x80000000u, 16)); }, "sample rate of 2147483648 Hz"},
      {"a wrong block align", [&] { return good(Fmt(1, 2, 8000, 16, 2)); },
       "block align of 2 bytes does not match 2 channels of 16 bits"},
      {"an empty data chunk", [&] { return Riff({{"fmt ", Fmt(1, 1, 8000, 16), {}}, {"data", {}, {}}}); },
       "the 'data' chunk is empty"},
      {"a partial frame",
       [&] { return Riff({{"fmt ", Fmt(1, 2, 8000, 16), {}}, {"data", Pcm16({1, 2, 3}), {}}}); },
       "6 bytes, not a whole number of 4-byte frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Decode(c.file());
      // Reached only if decoding did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const AudioClipError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
