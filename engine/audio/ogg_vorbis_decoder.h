// Reads Ogg Vorbis sound files with Debian's stb_vorbis, in a bounded memory arena: the headers
// and length alone, or the whole stream into 16-bit samples. A file must end with the stream's
// last page, whose granule position is the stream's length, so a cut-off file is refused
// rather than shortened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct OggVorbisHeader {
  int channels = 0;
  int sampleRate = 0;
  int64_t frames = 0;  // samples per channel, as the last page declares
};

// Reads the three Vorbis headers and the stream's length without decoding its audio. Throws
// AudioClipError with the reason when `bytes` are not a whole Ogg Vorbis stream this reads.
OggVorbisHeader ReadOggVorbisHeader(std::span<const std::byte> bytes);

// Decodes the whole stream into interleaved samples, exactly the header's frames of them.
// Throws AudioClipError as ReadOggVorbisHeader does, and when the audio is corrupt.
std::vector<int16_t> DecodeOggVorbis(std::span<const std::byte> bytes);

}  // namespace engine
