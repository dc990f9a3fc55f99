// Reads RIFF WAVE sound files: integer PCM of 8 or 16 bits and 32-bit float, plain or in the
// extensible format header. Every size the file declares is checked against the bytes present.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Throws AudioClipError with the reason when `bytes` are not a WAV file this reads.
std::unique_ptr<AudioClip> DecodeWav(std::string name, std::span<const std::byte> bytes);

}  // namespace engine
