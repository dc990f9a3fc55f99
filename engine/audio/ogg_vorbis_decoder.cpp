#include "engine/audio/ogg_vorbis_decoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

#include "engine/audio/ogg_pages.h"

namespace engine {

namespace {

using Bytes = std::span<const std::byte>;

constexpr size_t kFirstArena = size_t{256} << 10;
constexpr size_t kLargestArena = size_t{16} << 20;
constexpr uint8_t kIdentificationHeader = 1;
constexpr uint8_t kCommentHeader = 3;
constexpr uint8_t kSetupHeader = 5;
constexpr int kMostChannels = 16;  // the decoder's own limit

uint32_t U32(const std::vector<uint8_t>& p, size_t at) {
  return uint32_t{p[at]} | uint32_t{p[at + 1]} << 8 | uint32_t{p[at + 2]} << 16 | uint32_t{p[at + 3]} << 24;
}

int16_t ToInt16(float sample) {
  if (std::isnan(sample)) return 0;
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// False when a length in the comment header (the stream's second packet) runs past its end.
// The decoder allocates by these lengths before it reads the bytes they count.
bool CommentLengthsFit(const std::vector<uint8_t>& p) {
  size_t at = 7;  // after the packet type and "vorbis"
  const auto readLength = [&](uint32_t& length) {
    if (p.size() - at < 4) return false;
    length = U32(p, at);
    at += 4;
    return true;
  };
  const auto skip = [&](uint32_t count) {
    if (p.size() - at < count) return false;
    at += count;
    return true;
  };
  uint32_t vendor = 0, comments = 0;
  if (!readLength(vendor) || !skip(vendor) || !readLength(comments)) return false;
  for (uint32_t i = 0; i < comments; ++i) {
    uint32_t length = 0;
    if (!readLength(length) || !skip(length)) return false;
  }
  return true;
}

bool IsHeader(const std::vector<uint8_t>& p, uint8_t type) {
  const std::string_view signature = "vorbis";
  return p.size() >= 7 && p[0] == type && std::equal(signature.begin(), signature.end(), p.begin() + 1);
}

// The first packet: version, channels, rate, bit rates, block sizes and the framing bit.
OggVorbisHeader ReadIdentification(const std::vector<uint8_t>& p) {
  if (!IsHeader(p, kIdentificationHeader)) throw AudioClipError("the Ogg stream does not start with Vorbis audio");
  if (p.size() < 30) throw AudioClipError("the Vorbis headers are corrupt or cut short");
  if (const uint32_t version = U32(p, 7); version != 0)
    throw AudioClipError("the stream is of Vorbis version " + std::to_string(version) + ", not 0");
  const int channels = p[11];
  if (channels == 0) throw AudioClipError("the stream declares no channels");
  if (channels > kMostChannels) throw AudioClipError("the stream has more channels than supported");
  const uint32_t rate = U32(p, 12);
  if (rate == 0 || rate > INT_MAX)
    throw AudioClipError("the stream declares a sample rate of " + std::to_string(rate) + " Hz");
  // Block sizes are powers of two from 64 to 8192, the short one no longer than the long one.
  const int shortBlock = p[28] & 15, longBlock = p[28] >> 4;
  if (shortBlock < 6 || longBlock > 13 || shortBlock > longBlock || !(p[29] & 1))
    throw AudioClipError("the Vorbis headers are corrupt or cut short");
  return {channels, static_cast<int>(rate), 0};
}

// The three header packets and the length on the last page, without the decoder: refuses what
// is not a whole Vorbis stream, a cut-off one, and a comment header whose lengths do not fit.
// The setup header's codebooks are left to the decoder.
OggVorbisHeader ReadHeaders(Bytes bytes) {
  if (bytes.size() > static_cast<size_t>(INT_MAX))
    throw AudioClipError("the file has " + std::to_string(bytes.size()) + " bytes, more than the decoder reads");
  const auto identification = OggPacket(bytes, 0);
  if (!identification) throw AudioClipError("truncated: the file ends inside the Vorbis headers");
  OggVorbisHeader header = ReadIdentification(*identification);
  const auto comments = OggPacket(bytes, 1);
  const auto setup = OggPacket(bytes, 2);
  if (!comments || !setup) throw AudioClipError("truncated: the file ends inside the Vorbis headers");
  if (!IsHeader(*comments, kCommentHeader) || !IsHeader(*setup, kSetupHeader))
    throw AudioClipError("the Vorbis headers are corrupt or cut short");
  if (!CommentLengthsFit(*comments))
    throw AudioClipError("the Vorbis comment header declares more bytes than it holds");

  const std::optional<OggPage> last = FinalOggPage(bytes);
  if (!last || !(last->flags & OggPage::kLastPageFlag))
    throw AudioClipError("truncated: the file does not end with the stream's last page");
  if (last->granule == OggPage::kNoGranule)
    throw AudioClipError("the stream's last page declares no length (no packet ends on it)");
  if (last->granule > static_cast<uint64_t>(INT_MAX))
    throw AudioClipError("the stream declares " + std::to_string(last->granule) +
                         " samples, more than the decoder reads");
  header.frames = static_cast<int64_t>(last->granule);
  return header;
}

// Vorbis packets are read least significant bit first.
class BitReader {
 public:
  explicit BitReader(const std::vector<uint8_t>& p) : p_(p) {}
  // False once the packet is used up.
  bool Read(int count, uint32_t& out) {
    out = 0;
    for (int i = 0; i < count; ++i, ++at_) {
      if (at_ / 8 >= p_.size()) return false;
      out |= uint32_t{(p_[at_ / 8] >> (at_ % 8)) & 1u} << i;
    }
    return true;
  }

 private:
  const std::vector<uint8_t>& p_;
  size_t at_ = 0;
};

int BitsFor(uint32_t n) {
  int bits = 0;
  for (; n; n >>= 1) ++bits;
  return bits;
}

// The decoder's count of lookup-1 values, in doubles, so a hostile size is caught here rather
// than overflowing its conversions to int; nullopt when they would overflow.
std::optional<uint64_t> LookupOneValues(uint32_t entries, uint32_t dimensions) {
  if (dimensions == 0) return entries == 0 ? std::optional<uint64_t>(0) : std::nullopt;
  double r = std::floor(std::exp(std::log(static_cast<double>(entries)) / dimensions));
  if (std::pow(r + 1.0, dimensions) > static_cast<double>(INT_MAX)) return std::nullopt;
  if (std::floor(std::pow(r + 1.0, dimensions)) <= entries) r += 1.0;
  return static_cast<uint64_t>(r);
}

// False when a codebook of the setup header (the third packet) has a lookup table the decoder
// would size with overflowing arithmetic. Other faults stay the decoder's to report.
bool CodebookSizesFit(const std::vector<uint8_t>& p) {
  BitReader in(p);
  uint32_t skip = 0, count = 0;
  for (int i = 0; i < 7; ++i) in.Read(8, skip);
  if (!in.Read(8, count)) return true;
  for (uint32_t book = 0; book <= count; ++book) {
    uint32_t sync = 0, dimensions = 0, entries = 0, ordered = 0, sparse = 0, lookup = 0;
    if (!in.Read(24, sync) || sync != 0x564342 || !in.Read(16, dimensions) || !in.Read(24, entries) ||
        !in.Read(1, ordered))
      return true;
    if (ordered) {
      uint32_t length = 0, n = 0;
      if (!in.Read(5, length)) return true;
      for (uint32_t entry = 0; entry < entries; entry += n)
        if (!in.Read(BitsFor(entries - entry), n) || n == 0 || n > entries - entry) return true;
    } else {
      if (!in.Read(1, sparse)) return true;
      for (uint32_t entry = 0; entry < entries; ++entry) {
        uint32_t present = 1, length = 0;
        if ((sparse && !in.Read(1, present)) || (present && !in.Read(5, length))) return true;
      }
    }
    if (!in.Read(4, lookup)) return true;
    if (lookup == 0) continue;
    if (lookup > 2) return true;
    const std::optional<uint64_t> values =
        lookup == 1 ? LookupOneValues(entries, dimensions) : std::optional<uint64_t>(uint64_t{entries} * dimensions);
    if (!values || *values > static_cast<uint64_t>(INT_MAX)) return false;
    uint32_t minimum = 0, delta = 0, valueBits = 0, sequence = 0;
    if (!in.Read(32, minimum) || !in.Read(32, delta) || !in.Read(4, valueBits) || !in.Read(1, sequence)) return true;
    for (uint64_t v = 0; v < *values; ++v)
      if (!in.Read(static_cast<int>(valueBits) + 1, skip)) return true;
  }
  return true;
}

void CheckSetupHeader(Bytes bytes) {
  const auto packet = OggPacket(bytes, 2);
  if (packet && !CodebookSizesFit(*packet))
    throw AudioClipError("a codebook of the Vorbis setup header declares a lookup table too large to size");
}

std::string OpenFailure(int error) {
  switch (error) {
    case VORBIS_feature_not_supported: return "the stream uses Vorbis floor type 0, which is not supported";
    case VORBIS_too_many_channels: return "the stream has more channels than supported";
    case VORBIS_unexpected_eof: return "truncated: the file ends inside the Vorbis headers";
    case VORBIS_invalid_setup:
    case VORBIS_invalid_stream: return "the Vorbis headers are corrupt or cut short";
    case VORBIS_ogg_skeleton_not_supported: return "Ogg skeleton streams are not supported";
    case VORBIS_invalid_first_page:
    case VORBIS_bad_packet_type: return "the Ogg stream does not start with Vorbis audio";
    default: return "not a valid Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
  }
}

struct VorbisCloser {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

// A stream whose headers have been read. The decoder lives in the arena, so it goes first.
struct OpenStream {
  std::unique_ptr<char[]> arena;
  std::unique_ptr<stb_vorbis, VorbisCloser> vorbis;
  OggVorbisHeader header;
};

OpenStream Open(Bytes bytes) {
  OpenStream stream;
  stream.header = ReadHeaders(bytes);
  CheckSetupHeader(bytes);
  // The decoder takes all its memory from this arena, grown while it asks for more: sizes read
  // from a corrupt header cannot reach the allocator or the stack, and a failed open leaks nothing.
  int error = 0;
  for (size_t size = kFirstArena;; size *= 2) {
    stream.arena.reset(new char[size]);  // uninitialised: the decoder writes before it reads
    const stb_vorbis_alloc alloc{stream.arena.get(), static_cast<int>(size)};
    stream.vorbis.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<int>(bytes.size()), &error, &alloc));
    if (stream.vorbis || error != VORBIS_outofmem) break;
    if (size >= kLargestArena)
      throw AudioClipError("the Vorbis headers ask for more than " + std::to_string(kLargestArena >> 20) +
                           " MiB of decoder memory");
  }
  if (!stream.vorbis) throw AudioClipError(OpenFailure(error));
  return stream;
}

}  // namespace

OggVorbisHeader ReadOggVorbisHeader(std::span<const std::byte> bytes) { return ReadHeaders(bytes); }

std::vector<int16_t> DecodeOggVorbis(std::span<const std::byte> bytes) {
  OpenStream stream = Open(bytes);
  const OggVorbisHeader& header = stream.header;
  const auto channels = static_cast<size_t>(header.channels);
  const size_t wanted = static_cast<size_t>(header.frames) * channels;
  // Decoded as float and converted here: the decoder's own 16-bit conversion overflows on the
  // wild values a corrupt stream can decode to. Not reserved up front: a corrupt last page may
  // declare far more than the file holds.
  std::vector<int16_t> samples;
  std::vector<float> chunk(size_t{4096} * channels);
  while (samples.size() < wanted) {
    const int frames = stb_vorbis_get_samples_float_interleaved(stream.vorbis.get(), header.channels, chunk.data(),
                                                                static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    const size_t count = std::min(static_cast<size_t>(frames) * channels, wanted - samples.size());
    for (size_t i = 0; i < count; ++i) samples.push_back(ToInt16(chunk[i]));
  }
  if (samples.size() < wanted)
    throw AudioClipError("corrupt: " + std::to_string(samples.size() / channels) +
                         " samples decoded where the stream declares " + std::to_string(header.frames));
  return samples;
}

}  // namespace engine
