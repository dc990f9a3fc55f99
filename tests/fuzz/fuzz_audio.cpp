// The sound readers (WAV, Ogg Vorbis) on any bytes, the decoding of a clip read included: a clip
// or an AudioClipError, nothing else.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto clip = engine::AudioClip::FromMemory("fuzz", "", std::as_bytes(std::span(data, size)));
    // The clip's own account of itself must hold.
    if (static_cast<size_t>(clip->FrameCount() * clip->Channels()) !=
        clip->Int16Samples().size() + clip->FloatSamples().size())
      __builtin_trap();
  } catch (const engine::AudioClipError&) {
  }
  return 0;
}
