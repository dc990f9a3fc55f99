// The desktop's audio output on OpenAL: one AL source per voice, one AL buffer per clip (made on
// the clip's first play, which decodes it, and kept while the output lives; clips outlive the
// voices that play them; a clip whose audio proves corrupt has none and plays as silence). A machine without a sound card gets a loopback device that mixes into nothing, so the
// game plays on in silence; tests open a loopback device on purpose and read what it mixed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace engine {
class Log;
}

namespace platform {

class OpenAlAudioOutput final : public engine::AudioOutput {
 public:
  // The default device; when it cannot be opened, a silent loopback device and one log line.
  // Nullptr only when OpenAL offers neither.
  static std::unique_ptr<OpenAlAudioOutput> Open(engine::Log& log);
  // A loopback device at `sampleRate` (stereo, 16-bit) that keeps what Advance mixes.
  static std::unique_ptr<OpenAlAudioOutput> OpenLoopback(int sampleRate);
  ~OpenAlAudioOutput() override;

  Voice StartVoice(const engine::AudioClip& clip, bool loop, float volume) override;
  void StopVoice(Voice voice) override;
  void SetVoiceVolume(Voice voice, float volume) override;
  void SetVoiceLoop(Voice voice, bool loop) override;
  VoiceState State(Voice voice) const override;
  void Advance(float realDelta) override;

  // True when nothing is heard: a loopback device.
  bool IsLoopback() const { return loopback_; }
  const std::string& DeviceName() const { return deviceName_; }
  // Interleaved stereo samples mixed since the last call (loopback devices opened for tests).
  std::vector<int16_t> TakeRendered();

 private:
  OpenAlAudioOutput(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate, bool keepRendered);
  unsigned BufferOf(const engine::AudioClip& clip);

  struct Slot {
    unsigned source = 0;
    bool used = false;
  };

  ALCdevice* device_;
  ALCcontext* context_;
  bool loopback_;
  int sampleRate_;
  bool keepRendered_;
  double pendingFrames_ = 0.0;
  void* render_ = nullptr;  // alcRenderSamplesSOFT, for loopback devices
  std::string deviceName_;
  std::vector<Slot> slots_;
  std::unordered_map<const engine::AudioClip*, unsigned> buffers_;
  std::vector<int16_t> scratch_;
  std::vector<int16_t> rendered_;
};

}  // namespace platform
