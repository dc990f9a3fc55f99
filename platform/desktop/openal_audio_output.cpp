/*
 * Plays audio clips through OpenAL, on the default sound device or on a loopback device that mixes
 * into memory. A clip is converted and uploaded the first time it is played, then found again by
 * its address in `buffers_`. A voice is an index into `slots_`, a pool of sources that grows when
 * no slot is free. On a loopback device sound moves forward only when Advance asks for samples,
 * which are either kept for TakeRendered or overwritten in a scratch buffer.
 */
#include "platform/desktop/openal_audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback device is OpenAL Soft's extension; the browser's OpenAL (over Web Audio) has none,
// so there a device that cannot be opened means no sound.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define HOP_OPENAL_LOOPBACK 1
#else
#define HOP_OPENAL_LOOPBACK 0
// Declares the one extension type used outside the guarded code, so that RenderSamples and Advance
// compile without the header.
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"

namespace platform {

namespace {

constexpr int kLoopbackRate = 44100;

// Extension functions are looked up at run time, and the lookup gives null where the
// implementation lacks them.
LPALCRENDERSAMPLESSOFT RenderSamples() {
  return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
}

#if HOP_OPENAL_LOOPBACK
LPALCLOOPBACKOPENDEVICESOFT LoopbackOpen() {
  return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

// A loopback device mixing stereo 16-bit at `rate`, with its context current.
std::pair<ALCdevice*, ALCcontext*> OpenLoopbackDevice(int rate) {
  LPALCLOOPBACKOPENDEVICESOFT open = LoopbackOpen();
  if (!open) return {nullptr, nullptr};
  ALCdevice* device = open(nullptr);
  if (!device) return {nullptr, nullptr};
  // Pairs of name and value closed by a 0. A loopback context has no hardware to take a format
  // from, so channels, sample type and rate are all given.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT, ALC_FREQUENCY, rate, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    // On failure the device is closed and both pointers come back null, so callers need to test
    // only the device.
    alcCloseDevice(device);
    return {nullptr, nullptr};
  }
  alcMakeContextCurrent(context);
  return {device, context};
}
#else
std::pair<ALCdevice*, ALCcontext*> OpenLoopbackDevice(int) { return {nullptr, nullptr}; }
#endif

}  // namespace

// Falls back from the default device to a loopback one, whose mix is discarded. Voices then still
// advance and end as they would with sound. Nullptr means that neither could be opened.
std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::Open(engine::Log& log) {
  if (ALCdevice* device = alcOpenDevice(nullptr)) {
    if (ALCcontext* context = alcCreateContext(device, nullptr)) {
      alcMakeContextCurrent(context);
      return std::unique_ptr<OpenAlAudioOutput>(new OpenAlAudioOutput(device, context, false, 0, false));
    }
    alcCloseDevice(device);
  }
  auto [device, context] = OpenLoopbackDevice(kLoopbackRate);
  if (!device) {
    log.Warning("no sound device and no silent fallback: the game plays without sound");
    return nullptr;
  }
  log.Warning("no sound device could be opened: the game plays on in silence");
  return std::unique_ptr<OpenAlAudioOutput>(new OpenAlAudioOutput(device, context, true, kLoopbackRate, false));
}

// Keeps all that is mixed, for TakeRendered, and leaves it to the caller to report a nullptr.
std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::OpenLoopback(int sampleRate) {
  auto [device, context] = OpenLoopbackDevice(sampleRate);
  if (!device) return nullptr;
  return std::unique_ptr<OpenAlAudioOutput>(new OpenAlAudioOutput(device, context, true, sampleRate, true));
}

OpenAlAudioOutput::OpenAlAudioOutput(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate,
                                     bool keepRendered)
    : device_(device), context_(context), loopback_(loopback), sampleRate_(sampleRate), keepRendered_(keepRendered) {
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "";
  // Stored as an untyped pointer and cast back in Advance, which returns before using it on a real
  // device.
  if (loopback_) render_ = reinterpret_cast<void*>(RenderSamples());
}

OpenAlAudioOutput::~OpenAlAudioOutput() {
  // The AL calls below act on the current context, so this output's own is selected first.
  alcMakeContextCurrent(context_);
  // Sources go before buffers, because AL refuses to delete a buffer still attached to a source.
  // The context then has to be released before it is destroyed, and the device closes last.
  for (Slot& slot : slots_) {
    alSourceStop(slot.source);
    alDeleteSources(1, &slot.source);
  }
  for (auto& [clip, buffer] : buffers_)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Returns the clip's AL buffer, or 0 for a clip that failed to decode earlier. Entries stay until
// the output is destroyed and are keyed by address, so a clip must remain in place while its entry
// is in use.
unsigned OpenAlAudioOutput::BufferOf(const engine::AudioClip& clip) {
  auto found = buffers_.find(&clip);
  if (found != buffers_.end()) return found->second;
  std::span<const int16_t> samples;
  std::span<const float> floats;
  try {
    samples = clip.Int16Samples();  // decodes the clip, once
    floats = clip.FloatSamples();
  } catch (const engine::AudioClipError&) {
    // The first call throws; later calls find the 0 and return it, so the clip plays as silence
    // without a second error.
    buffers_.emplace(&clip, 0);  // silence from now on; the caller reports it this once
    throw;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const bool stereo = clip.Channels() >= 2;
  // AL takes mono or stereo 16-bit; float clips and wider layouts are folded to that here, once.
  std::vector<int16_t> folded;
  if (clip.Format() == engine::SampleFormat::Float32 || clip.Channels() > 2) {
    const int channels = clip.Channels();
    const int outChannels = stereo ? 2 : 1;
    // Keeps the first one or two channels of each frame and drops the rest. In a six-channel clip,
    // frame 2 is read from samples 12 and 13 and written to 4 and 5.
    folded.resize(static_cast<size_t>(clip.FrameCount()) * outChannels);
    for (int64_t f = 0; f < clip.FrameCount(); ++f)
      for (int c = 0; c < outChannels; ++c) {
        const size_t at = static_cast<size_t>(f * channels + c);
        const float value =
            clip.Format() == engine::SampleFormat::Float32 ? floats[at] : samples[at] / 32768.0f;
        // Values are clamped to -1..1 before scaling, so 1.5 becomes 32767 instead of overflowing
        // 16 bits. An integer sample of 16384 becomes 0.5, then 16383.5, and rounds back to 16384.
        folded[static_cast<size_t>(f * outChannels + c)] =
            static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, value)) * 32767.0f));
      }
    // The span now points into `folded`, which is declared outside the block so that it lives
    // until alBufferData has copied it.
    samples = folded;
  }
  alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
  buffers_.emplace(&clip, buffer);
  return buffer;
}

OpenAlAudioOutput::Voice OpenAlAudioOutput::StartVoice(const engine::AudioClip& clip, bool loop, float volume) {
  alcMakeContextCurrent(context_);
  // Done before a slot is chosen, so a decoding error leaves no slot marked as used.
  const unsigned buffer = BufferOf(clip);
  // Takes the lowest free slot: with 0 and 2 in use, the new voice is 1. A source is generated
  // only when all slots are taken.
  size_t index = 0;
  while (index < slots_.size() && slots_[index].used) ++index;
  if (index == slots_.size()) {
    Slot slot;
    alGenSources(1, &slot.source);
    slots_.push_back(slot);
  }
  Slot& slot = slots_[index];
  slot.used = true;
  alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(slot.source, AL_GAIN, volume);
  alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3D: the game fades by distance itself
  alSourcePlay(slot.source);
  return static_cast<Voice>(index);
}

// The slot is freed here and nowhere else, so a voice that has played to its end still holds its
// slot until it is stopped. Afterwards the same number may be given to another sound. An index
// outside the pool throws std::out_of_range.
void OpenAlAudioOutput::StopVoice(Voice voice) {
  Slot& slot = slots_.at(static_cast<size_t>(voice));
  alSourceStop(slot.source);
  // Detaches the buffer, so the idle source no longer holds on to the clip's data.
  alSourcei(slot.source, AL_BUFFER, 0);
  slot.used = false;
}

void OpenAlAudioOutput::SetVoiceVolume(Voice voice, float volume) {
  alSourcef(slots_.at(static_cast<size_t>(voice)).source, AL_GAIN, volume);
}

void OpenAlAudioOutput::SetVoiceLoop(Voice voice, bool loop) {
  alSourcei(slots_.at(static_cast<size_t>(voice)).source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

engine::AudioOutput::VoiceState OpenAlAudioOutput::State(Voice voice) const {
  const Slot& slot = slots_.at(static_cast<size_t>(voice));
  ALint state = AL_STOPPED;
  alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  ALfloat offset = 0.0f;
  alGetSourcef(slot.source, AL_SEC_OFFSET, &offset);
  // A source that has not started yet counts as playing, at offset 0. A paused or stopped one does
  // not.
  return {state == AL_PLAYING || state == AL_INITIAL, state == AL_PLAYING ? offset : 0.0};
}

void OpenAlAudioOutput::Advance(float realDelta) {
  if (!loopback_) return;  // a real device plays on its own clock
  // A loopback device only moves when it is asked to mix: mix the frame's worth of samples.
  pendingFrames_ += static_cast<double>(realDelta) * sampleRate_;
  // Only whole frames can be mixed, and the fraction is carried over. At 44100 Hz a delta of 0.016
  // s is 705.6 frames: 705 are mixed and 0.6 stays, so the next such delta makes 706.2 and mixes
  // 706.
  const auto frames = static_cast<ALCsizei>(pendingFrames_);
  if (frames <= 0) return;
  pendingFrames_ -= frames;
  const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_);
  if (keepRendered_) {
    const size_t at = rendered_.size();
    // The mix is stereo, so each frame takes two samples, while the render call counts in frames.
    rendered_.resize(at + static_cast<size_t>(frames) * 2);
    render(device_, rendered_.data() + at, frames);
  } else {
    // Grows to the largest step seen and is then reused, so steady frames allocate nothing.
    if (scratch_.size() < static_cast<size_t>(frames) * 2) scratch_.resize(static_cast<size_t>(frames) * 2);
    render(device_, scratch_.data(), frames);
  }
}

// Hands over the samples gathered so far and leaves the store empty, so each call returns only
// what was mixed since the last.
std::vector<int16_t> OpenAlAudioOutput::TakeRendered() { return std::exchange(rendered_, {}); }

}  // namespace platform
