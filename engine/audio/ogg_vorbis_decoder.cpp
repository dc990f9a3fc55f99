#include "engine/audio/ogg_vorbis_decoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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
constexpr uint8_t kCommentHeader = 3;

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

// Refuses a cut-off header and a comment header whose lengths do not fit; every other fault of
// the headers is left to the decoder, which reports it without harm.
void CheckCommentHeader(Bytes bytes) {
  const auto packet = OggPacket(bytes, 1);
  if (!packet) throw AudioClipError("truncated: the file ends inside the Vorbis headers");
  const std::string_view signature = "vorbis";
  if (packet->size() < 7 || (*packet)[0] != kCommentHeader ||
      !std::equal(signature.begin(), signature.end(), packet->begin() + 1))
    return;
  if (!CommentLengthsFit(*packet))
    throw AudioClipError("the Vorbis comment header declares more bytes than it holds");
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
  const std::string_view signature = "vorbis";
  if (p.size() < 7 || p[0] != 5 || !std::equal(signature.begin(), signature.end(), p.begin() + 1)) return true;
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

}  // namespace

std::unique_ptr<AudioClip> DecodeOggVorbis(std::string name, std::span<const std::byte> bytes) {
  if (bytes.size() > static_cast<size_t>(INT_MAX))
    throw AudioClipError("the file has " + std::to_string(bytes.size()) + " bytes, more than the decoder reads");
  CheckCommentHeader(bytes);
  CheckSetupHeader(bytes);
  // The decoder takes all its memory from this arena, grown while it asks for more: sizes read
  // from a corrupt header cannot reach the allocator or the stack, and a failed open leaks nothing.
  std::vector<char> arena(kFirstArena);
  std::unique_ptr<stb_vorbis, VorbisCloser> vorbis;
  int error = 0;
  for (;;) {
    const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    vorbis.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &error, &alloc));
    if (vorbis || error != VORBIS_outofmem) break;
    if (arena.size() >= kLargestArena)
      throw AudioClipError("the Vorbis headers ask for more than " + std::to_string(kLargestArena >> 20) +
                           " MiB of decoder memory");
    arena = std::vector<char>(arena.size() * 2);
  }
  if (!vorbis) throw AudioClipError(OpenFailure(error));
  if (!EndsWithLastOggPage(bytes)) throw AudioClipError("truncated: the file does not end with the stream's last page");

  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.sample_rate == 0 || info.sample_rate > INT_MAX)
    throw AudioClipError("the stream declares a sample rate of " + std::to_string(info.sample_rate) + " Hz");
  const unsigned declared = stb_vorbis_stream_length_in_samples(vorbis.get());

  // Decoded as float and converted here: the decoder's own 16-bit conversion overflows on the
  // wild values a corrupt stream can decode to.
  const int channels = info.channels;
  std::vector<int16_t> samples;
  std::vector<float> chunk(static_cast<size_t>(4096) * static_cast<size_t>(channels));
  for (;;) {
    const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), channels, chunk.data(),
                                                                static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    for (size_t i = 0; i < count; ++i) samples.push_back(ToInt16(chunk[i]));
  }
  const uint64_t decoded = samples.size() / static_cast<size_t>(channels);
  if (decoded < declared)
    throw AudioClipError("corrupt: " + std::to_string(decoded) + " samples decoded where the stream declares " +
                         std::to_string(declared));
  return std::make_unique<AudioClip>(std::move(name), channels, static_cast<int>(info.sample_rate),
                                     std::move(samples));
}

}  // namespace engine
