#include "engine/audio/ogg_vorbis_decoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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
