/*
 * Turns the bytes of a WAV file into an AudioClip. DecodeWav walks the RIFF chunks and keeps the
 * first format and the first data chunk, the latter as a view into the caller's bytes. Once the
 * walk is over, CheckFormat vets the format, the data size is tested against it, and MakeClip
 * converts the samples. That order matters, because MakeClip divides by the sample size and does
 * no checks of its own. Input that is refused ends in an AudioClipError.
 */
#include "engine/audio/wav_decoder.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 0x0001;
constexpr uint16_t kFormatFloat = 0x0003;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// An extensible header names its encoding by a GUID: the classic format code, then these bytes.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

using Bytes = std::span<const std::byte>;

// Little-endian whatever the host's byte order. The caller makes sure that both bytes exist.
uint16_t U16(Bytes b, size_t at) {
  return static_cast<uint16_t>(std::to_integer<uint16_t>(b[at]) | std::to_integer<uint16_t>(b[at + 1]) << 8);
}

uint32_t U32(Bytes b, size_t at) {
  return std::to_integer<uint32_t>(b[at]) | std::to_integer<uint32_t>(b[at + 1]) << 8 |
         std::to_integer<uint32_t>(b[at + 2]) << 16 | std::to_integer<uint32_t>(b[at + 3]) << 24;
}

bool IdIs(Bytes b, size_t at, std::string_view id) {
  for (size_t i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<std::byte>(id[i])) return false;
  return true;
}

// A chunk or form id for messages, with unprintable bytes as '?'.
std::string IdText(Bytes b, size_t at) {
  std::string out = "'";
  for (size_t i = 0; i < 4; ++i) {
    const char c = static_cast<char>(b[at + i]);
    out += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return out + "'";
}

std::string N(uint64_t value) { return std::to_string(value); }

// The fields as the file states them, unchecked until CheckFormat has passed them.
struct Format {
  uint16_t encoding = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

// Only the chunk's size and an extensible sub-format are checked here; the values themselves are
// left to CheckFormat.
Format ReadFormat(Bytes chunk) {
  if (chunk.size() < 16)
    throw AudioClipError("the 'fmt ' chunk has " + N(chunk.size()) + " bytes, fewer than the 16 of a format");
  Format f;
  f.encoding = U16(chunk, 0);
  f.channels = U16(chunk, 2);
  f.sampleRate = U32(chunk, 4);
  f.blockAlign = U16(chunk, 12);
  f.bits = U16(chunk, 14);
  if (f.encoding == kFormatExtensible) {
    if (chunk.size() < 40)
      throw AudioClipError("the extensible 'fmt ' chunk has " + N(chunk.size()) + " bytes, fewer than 40");
    for (size_t i = 0; i < sizeof kSubFormatTail; ++i)
      if (std::to_integer<uint8_t>(chunk[26 + i]) != kSubFormatTail[i])
        throw AudioClipError("the extensible format names an unknown sub-format");
    // The sub-format's code replaces the extensible marker, so CheckFormat and MakeClip only deal
    // with the classic codes.
    f.encoding = U16(chunk, 24);
  }
  return f;
}

// Passing this guarantees a rate that fits an int, a sample size MakeClip can convert and a block
// align above zero.
void CheckFormat(const Format& f) {
  if (f.channels == 0) throw AudioClipError("the format declares 0 channels");
  if (f.sampleRate == 0 || f.sampleRate > INT_MAX)
    throw AudioClipError("the format declares a sample rate of " + N(f.sampleRate) + " Hz");
  if (f.encoding == kFormatPcm) {
    if (f.bits != 8 && f.bits != 16)
      throw AudioClipError(N(f.bits) + "-bit integer PCM is not supported (8 and 16 bits are)");
  } else if (f.encoding == kFormatFloat) {
    if (f.bits != 32) throw AudioClipError(N(f.bits) + "-bit float samples are not supported (32 bits are)");
  } else {
    // Holds "0x", four hex digits and the terminator: 7 characters at most, as the encoding has 16
    // bits.
    char code[8];
    std::snprintf(code, sizeof code, "0x%04X", f.encoding);
    throw AudioClipError(std::string("encoding ") + code + " is not supported (integer PCM and float are)");
  }
  // 2 channels of 16 bits make 4 bytes. The product is 32 bits wide, so even 65535 channels of 4
  // bytes do not overflow.
  const uint32_t frameBytes = static_cast<uint32_t>(f.channels) * (f.bits / 8u);
  if (f.blockAlign != frameBytes)
    throw AudioClipError("the block align of " + N(f.blockAlign) + " bytes does not match " + N(f.channels) +
                         " channels of " + N(f.bits) + " bits");
}

// Needs a format that passed CheckFormat and data of whole frames. Float samples stay float; both
// PCM widths become 16-bit.
std::unique_ptr<AudioClip> MakeClip(std::string name, const Format& f, Bytes data) {
  const int channels = f.channels;
  const int rate = static_cast<int>(f.sampleRate);
  const size_t count = data.size() / (f.bits / 8u);
  if (f.encoding == kFormatFloat) {
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
      // The bits are put together as an integer first and then copied into the float, so the
      // file's byte order is handled by U32.
      const uint32_t bits = U32(data, i * 4);
      std::memcpy(&samples[i], &bits, sizeof bits);
    }
    return std::make_unique<AudioClip>(std::move(name), channels, rate, std::move(samples));
  }
  std::vector<int16_t> samples(count);
  // Scaled to the 16-bit range: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
  if (f.bits == 8) {
    // 8-bit WAV samples are unsigned, centred on 128.
    for (size_t i = 0; i < count; ++i)
      samples[i] = static_cast<int16_t>((std::to_integer<int>(data[i]) - 128) * 256);
  } else {
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(U16(data, i * 2));
  }
  return std::make_unique<AudioClip>(std::move(name), channels, rate, std::move(samples));
}

}  // namespace

std::unique_ptr<AudioClip> DecodeWav(std::string name, std::span<const std::byte> bytes) {
  if (bytes.size() < 12)
    throw AudioClipError("truncated: " + N(bytes.size()) + " bytes, fewer than the 12 of a RIFF header");
  if (!IdIs(bytes, 0, "RIFF")) throw AudioClipError("not a RIFF file");
  if (!IdIs(bytes, 8, "WAVE")) throw AudioClipError("a RIFF file of form " + IdText(bytes, 8) + ", not WAVE");

  // Some writers leave the RIFF size at 0 or at its maximum; only a plausible one bounds the chunks.
  size_t end = bytes.size();
  // The RIFF size leaves out the first 8 bytes. The sum is 64-bit because a size at its maximum
  // would wrap in 32 bits.
  const uint64_t riffEnd = uint64_t{U32(bytes, 4)} + 8;
  // A size of 0 gives 8, below the 12 header bytes, and is ignored, as is an end at or past the
  // file's. A smaller end cuts off trailing bytes.
  if (riffEnd >= 12 && riffEnd < end) end = static_cast<size_t>(riffEnd);

  std::optional<Format> format;
  std::optional<Bytes> data;
  size_t at = 12;
  // `at` never exceeds `end` here, so the unsigned subtraction cannot wrap. Fewer than 8 bytes
  // left over cannot hold a chunk header and are ignored.
  while (end - at >= 8) {
    const size_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    // Compared with the bytes left rather than by adding to `body`, which keeps a huge declared
    // size from overflowing.
    if (size > end - body)
      throw AudioClipError("truncated: chunk " + IdText(bytes, at) + " declares " + N(size) + " bytes but " +
                           N(end - body) + " follow");
    if (IdIs(bytes, at, "fmt ") && !format) format = ReadFormat(bytes.subspan(body, size));
    if (IdIs(bytes, at, "data") && !data) data = bytes.subspan(body, size);
    at = body + size + (size & 1);  // chunks are padded to an even size
    // A last chunk of odd size may lack its pad byte, which puts `at` one past `end`. The loop
    // condition would then wrap.
    if (at > end) break;
  }
  if (!format) throw AudioClipError("no 'fmt ' chunk");
  if (!data) throw AudioClipError("no 'data' chunk");
  // Checked after the walk, so the two chunks may come in either order.
  CheckFormat(*format);
  if (data->empty()) throw AudioClipError("the 'data' chunk is empty");
  // CheckFormat has ruled out a block align of 0, so the remainder is defined.
  if (data->size() % format->blockAlign != 0)
    throw AudioClipError("the 'data' chunk has " + N(data->size()) + " bytes, not a whole number of " +
                         N(format->blockAlign) + "-byte frames");
  return MakeClip(std::move(name), *format, *data);
}

}  // namespace engine
