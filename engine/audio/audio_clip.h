// A sound: interleaved PCM samples (16-bit integer or 32-bit float), their channel count and
// sample rate. Clips are read whole from WAV (PCM 8/16-bit, float 32-bit) or Ogg Vorbis files;
// a file that cannot be read gives an AudioClipError naming it and the reason, and no clip.
// An Ogg Vorbis clip is known from its headers and decoded only when its samples are first
// asked for: a headless run, which only needs lengths, decodes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

class AudioClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SampleFormat { Int16, Float32 };

class AudioClip final : public Asset {
 public:
  // `samples` are interleaved, a whole number of frames of `channels` samples each.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  // Reads the bytes of a WAV or Ogg Vorbis file, told apart by their first bytes: a WAV file is
  // decoded now, an Ogg Vorbis file has its headers checked and keeps its bytes for later.
  // `source`, when not empty, names them at the start of errors.
  static std::unique_ptr<AudioClip> FromMemory(std::string name, std::string_view source,
                                               std::span<const std::byte> bytes);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  SampleFormat Format() const { return format_; }
  // Samples per channel.
  int64_t FrameCount() const { return frames_; }
  // Seconds the clip lasts when played once.
  double Length() const { return static_cast<double>(frames_) / sampleRate_; }

  // The interleaved samples in the clip's format; the other view is empty. The first call
  // decodes an Ogg Vorbis clip, which then keeps its samples. Audio found corrupt then throws
  // AudioClipError ("file: reason") from that call and every later one, without decoding again.
  std::span<const int16_t> Int16Samples() const;
  std::span<const float> FloatSamples() const;

 private:
  AudioClip(std::string name, int channels, int sampleRate, SampleFormat format, size_t sampleCount);
  void Decode() const;

  std::string name_;
  std::string source_;
  int channels_;
  int sampleRate_;
  SampleFormat format_;
  int64_t frames_;
  // An Ogg Vorbis file not decoded yet; emptied by the decoding.
  mutable std::vector<std::byte> encoded_;
  mutable std::string decodeError_;
  mutable std::vector<int16_t> int16_;
  std::vector<float> float32_;
};

}  // namespace engine
