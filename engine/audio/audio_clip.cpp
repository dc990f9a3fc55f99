/*
 * Builds clips from raw samples or from a file's bytes and hands out their samples. The public
 * constructors delegate to the private one, which checks the shape and derives the frame count.
 * Ogg Vorbis bytes wait in the clip until a sample getter calls Decode, which fills the samples or
 * records the error that later calls throw again.
 */
#include "engine/audio/audio_clip.h"

#include <utility>

#include "engine/audio/ogg_vorbis_decoder.h"
#include "engine/audio/wav_decoder.h"

namespace engine {

namespace {

bool StartsWith(std::span<const std::byte> bytes, std::string_view magic) {
  if (bytes.size() < magic.size()) return false;
  for (size_t i = 0; i < magic.size(); ++i)
    if (bytes[i] != static_cast<std::byte>(magic[i])) return false;
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, SampleFormat format, size_t sampleCount)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), format_(format), frames_(0) {
  if (channels <= 0) throw AudioClipError("a clip needs at least one channel, not " + std::to_string(channels));
  if (sampleRate <= 0) throw AudioClipError("a clip needs a positive sample rate, not " + std::to_string(sampleRate));
  if (sampleCount == 0) throw AudioClipError("the clip has no samples");
  // Runs after the channel check, so the divisor is never zero: 8 samples in 2 channels make 4
  // frames, 7 are refused.
  if (sampleCount % static_cast<size_t>(channels) != 0)
    throw AudioClipError(std::to_string(sampleCount) + " samples are not a whole number of " +
                         std::to_string(channels) + "-channel frames");
  frames_ = static_cast<int64_t>(sampleCount / static_cast<size_t>(channels));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : AudioClip(std::move(name), channels, sampleRate, SampleFormat::Int16, samples.size()) {
  int16_ = std::move(samples);
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : AudioClip(std::move(name), channels, sampleRate, SampleFormat::Float32, samples.size()) {
  float32_ = std::move(samples);
}

std::unique_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::string_view source,
                                                 std::span<const std::byte> bytes) {
  try {
    if (StartsWith(bytes, "RIFF")) return DecodeWav(std::move(name), bytes);
    if (StartsWith(bytes, "OggS")) {
      const OggVorbisHeader header = ReadOggVorbisHeader(bytes);
      // The sample count comes from the header alone: 1000 frames of 2 channels pass 2000, which
      // the constructor divides back to 1000. A header with no frames is refused there.
      std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), header.channels, header.sampleRate,
                                                    SampleFormat::Int16,
                                                    static_cast<size_t>(header.frames) * header.channels));
      clip->source_ = source;
      clip->encoded_.assign(bytes.begin(), bytes.end());
      return clip;
    }
    throw AudioClipError(bytes.empty() ? "the file is empty" : "not a WAV (RIFF) or Ogg Vorbis file");
  } catch (const AudioClipError& e) {
    if (source.empty()) throw;
    // Also prefixes what the decoders and the constructor throw, as in "a.wav: the file is empty".
    throw AudioClipError(std::string(source) + ": " + e.what());
  }
}

void AudioClip::Decode() const {
  if (encoded_.empty()) {
    if (!decodeError_.empty()) throw AudioClipError(decodeError_);
    return;
  }
  // Taking the bytes out first frees them on return and leaves encoded_ empty even when decoding
  // throws, so the next call goes to decodeError_ instead of decoding again.
  const std::vector<std::byte> bytes = std::move(encoded_);
  encoded_.clear();
  try {
    int16_ = DecodeOggVorbis(bytes);
  } catch (const AudioClipError& e) {
    // The name used is the asset path if set, then the source given at loading, then the clip's
    // name.
    const std::string& file = !Path().empty() ? Path() : !source_.empty() ? source_ : name_;
    decodeError_ = file + ": " + e.what();
    throw AudioClipError(decodeError_);
  }
}

std::span<const int16_t> AudioClip::Int16Samples() const {
  Decode();
  return int16_;
}

std::span<const float> AudioClip::FloatSamples() const {
  Decode();
  return float32_;
}

}  // namespace engine
