// The headless platform's audio output: no device, but every voice keeps its place in its clip,
// advanced by each frame's real time, so clip lengths and loops behave as on a device. It
// records what each voice would be heard at, for tests to read.
#pragma once

#include <vector>

#include "engine/audio/audio_output.h"

namespace platform {

struct NullVoice {
  const engine::AudioClip* clip = nullptr;  // nullptr: the slot is free
  bool loop = false;
  float volume = 0.0f;
  double time = 0.0;
  bool playing = false;
};

class NullAudioOutput final : public engine::AudioOutput {
 public:
  Voice StartVoice(const engine::AudioClip& clip, bool loop, float volume) override;
  void StopVoice(Voice voice) override;
  void SetVoiceVolume(Voice voice, float volume) override;
  void SetVoiceLoop(Voice voice, bool loop) override;
  VoiceState State(Voice voice) const override;
  void Advance(float realDelta) override;

  // Every slot, free ones included; a voice's index is its Voice.
  const std::vector<NullVoice>& Voices() const { return voices_; }
  // The voice in the lowest slot that plays `clip`, or nullptr.
  const NullVoice* PlayingVoiceOf(const engine::AudioClip& clip) const;
  int PlayingCount() const;

 private:
  std::vector<NullVoice> voices_;
};

}  // namespace platform
