// Reads Ogg Vorbis sound files whole into 16-bit samples, with Debian's stb_vorbis, in a bounded
// memory arena. A file
// must end with the stream's last page, so a cut-off file is refused rather than shortened.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Throws AudioClipError with the reason when `bytes` are not an Ogg Vorbis stream this reads.
std::unique_ptr<AudioClip> DecodeOggVorbis(std::string name, std::span<const std::byte> bytes);

}  // namespace engine
