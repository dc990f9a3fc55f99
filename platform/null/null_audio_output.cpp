/*
 * Simulates playback without a device: a voice is a slot in voices_, and the slot's index is the
 * handle the caller passes back. StartVoice fills a slot, Advance moves its time forward and ends
 * or wraps it, and StopVoice frees it. A clip that runs out stops playing but keeps its slot until
 * StopVoice.
 */
#include "platform/null/null_audio_output.h"

#include <cmath>

#include "engine/audio/audio_clip.h"

namespace platform {

namespace {

// Frame steps that add up to a clip's length end it despite float rounding.
constexpr double kEndTolerance = 1e-6;

}  // namespace

NullAudioOutput::Voice NullAudioOutput::StartVoice(const engine::AudioClip& clip, bool loop, float volume) {
  size_t slot = 0;
  while (slot < voices_.size() && voices_[slot].clip) ++slot;
  if (slot == voices_.size()) voices_.emplace_back();
  // Keeps the clip's address, so the clip must stay alive until the voice is stopped.
  voices_[slot] = NullVoice{&clip, loop, volume, 0.0, true};
  return static_cast<Voice>(slot);
}

void NullAudioOutput::StopVoice(Voice voice) { voices_.at(static_cast<size_t>(voice)) = NullVoice{}; }

void NullAudioOutput::SetVoiceVolume(Voice voice, float volume) {
  voices_.at(static_cast<size_t>(voice)).volume = volume;
}

void NullAudioOutput::SetVoiceLoop(Voice voice, bool loop) { voices_.at(static_cast<size_t>(voice)).loop = loop; }

engine::AudioOutput::VoiceState NullAudioOutput::State(Voice voice) const {
  const NullVoice& v = voices_.at(static_cast<size_t>(voice));
  return {v.playing, v.time};
}

void NullAudioOutput::Advance(float realDelta) {
  for (NullVoice& v : voices_) {
    if (!v.clip || !v.playing) continue;
    const double length = v.clip->Length();
    v.time += realDelta;
    if (v.time + kEndTolerance < length) continue;
    if (v.loop) {
      // Carries the overshoot into the next round: 2.25 s into a 2 s clip becomes 0.25 s.
      v.time = std::fmod(v.time, length);
      // A time just short of the length passes fmod unchanged, so it is set to the start here.
      if (length - v.time <= kEndTolerance) v.time = 0.0;
    } else {
      v.playing = false;
      v.time = 0.0;
    }
  }
}

const NullVoice* NullAudioOutput::PlayingVoiceOf(const engine::AudioClip& clip) const {
  for (const NullVoice& v : voices_)
    if (v.clip == &clip && v.playing) return &v;
  return nullptr;
}

int NullAudioOutput::PlayingCount() const {
  int count = 0;
  for (const NullVoice& v : voices_) count += v.playing ? 1 : 0;
  return count;
}

}  // namespace platform
