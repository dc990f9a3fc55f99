/*
 * Checks how AudioClip turns file bytes or raw samples into a clip, and which input it refuses
 * with an AudioClipError. Good fixtures are compared with known rates, lengths and a half-scale
 * sine; much of the bad input is made from the same fixtures by overwriting bytes, cutting them or
 * changing an Ogg file's length. Errors are checked by their text, with the source in front when
 * one is given. Some faults show in FromMemory and others only once samples are asked for, so the
 * corruption test makes both calls.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/audio/ogg_page_builder.h"

namespace engine {
namespace {

using testing::AudioFixtureBytes;

// Sample counts and rates as `soxi` reports them for the committed fixtures.
struct FixtureCase {
  const char* file;
  int channels;
  int sampleRate;
  // The format held after decoding: both .ogg rows expect Int16, though Vorbis stores no PCM
  // samples.
  SampleFormat format;
  // A frame is one sample for each channel: 17640 stereo frames are 35280 samples, or 0.4 s at
  // 44100 Hz.
  int64_t soxFrames;
};

constexpr FixtureCase kFixtures[] = {
    {"tone_mono16.wav", 1, 22050, SampleFormat::Int16, 6615},
    {"tone_stereo8.wav", 2, 11025, SampleFormat::Int16, 2205},
    {"tone_float32.wav", 1, 16000, SampleFormat::Float32, 4000},
    {"tone_stereo.ogg", 2, 44100, SampleFormat::Int16, 17640},
    {"tone_mono.ogg", 1, 22050, SampleFormat::Int16, 7717},
};

// Every fixture is a sine (one per channel) at half of full scale.
void ExpectHalfScaleSine(const AudioClip& clip) {
  std::vector<double> values;
  // Dividing by 32768 brings 16-bit samples to the -1 to 1 range of the float ones. A clip fills
  // just one of the two views; if both held samples, the size check below would fail.
  for (int16_t s : clip.Int16Samples()) values.push_back(s / 32768.0);
  for (float s : clip.FloatSamples()) values.push_back(s);
  // ASSERT leaves only this helper on failure; the calling test goes on with its next fixture.
  ASSERT_EQ(values.size(), static_cast<size_t>(clip.FrameCount() * clip.Channels()));
  for (int c = 0; c < clip.Channels(); ++c) {
    double peak = 0.0, sum = 0.0;
    // Channels are interleaved, so channel 1 of a stereo clip is at 1, 3, 5 and so on.
    for (size_t i = static_cast<size_t>(c); i < values.size(); i += static_cast<size_t>(clip.Channels())) {
      peak = std::max(peak, std::abs(values[i]));
      sum += values[i];
    }
    EXPECT_NEAR(peak, 0.5, 0.05) << "channel " << c;
    // A sine averages close to 0. Unsigned 8-bit WAV samples, where silence is 128, would show up
    // here if they were not re-centred.
    EXPECT_NEAR(sum / static_cast<double>(clip.FrameCount()), 0.0, 0.02) << "channel " << c << " is off centre";
  }
}

TEST(AudioClipTest, DecodesEveryFixtureToTheLengthSoxMeasures) {
  for (const FixtureCase& f : kFixtures) {
    SCOPED_TRACE(f.file);
    const std::string name = std::filesystem::path(f.file).stem().string();
    const auto clip = AudioClip::FromMemory(name, f.file, AudioFixtureBytes(f.file));
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->Channels(), f.channels);
    EXPECT_EQ(clip->SampleRate(), f.sampleRate);
    EXPECT_EQ(clip->Format(), f.format);
    EXPECT_NEAR(static_cast<double>(clip->FrameCount()), static_cast<double>(f.soxFrames), 2.0);
    // The same tolerance of two frames, in seconds: about 0.00009 s at 22050 Hz.
    EXPECT_NEAR(clip->Length(), static_cast<double>(f.soxFrames) / f.sampleRate, 2.0 / f.sampleRate);
    ExpectHalfScaleSine(*clip);
  }
}

TEST(AudioClipTest, BuiltFromSamplesKnowsItsLength) {
  // 300 samples on 2 channels are 150 frames, which at 100 frames a second last 1.5 s.
  const AudioClip clip("beep", 2, 100, std::vector<int16_t>(2 * 150, 0));
  EXPECT_EQ(clip.FrameCount(), 150);
  EXPECT_DOUBLE_EQ(clip.Length(), 1.5);
  EXPECT_TRUE(clip.FloatSamples().empty());
}

TEST(AudioClipTest, RefusesSamplesThatMakeNoClip) {
  struct Case {
    const char* what;
    int channels;
    int rate;
    size_t samples;
    const char* reason;
  };
  // Each row breaks one rule and keeps the other values valid, so the reason can come from one
  // check only. Five samples on two channels are two frames and one sample over.
  const Case cases[] = {
      {"no channels", 0, 100, 10, "at least one channel"},
      {"no rate", 1, 0, 10, "positive sample rate"},
      {"no samples", 1, 100, 0, "no samples"},
      {"a partial frame", 2, 100, 5, "not a whole number of 2-channel frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      AudioClip clip("x", c.channels, c.rate, std::vector<float>(c.samples, 0.0f));
      // Reached only when nothing was thrown; without it, a clip accepted by mistake would pass.
      ADD_FAILURE() << "no error";
    } catch (const AudioClipError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// File-level faults; the faults inside a WAV or Ogg file have their own tests.
TEST(AudioClipTest, ErrorsStartWithTheSourceWhenOneIsNamed) {
  const std::vector<std::byte> bytes = AudioFixtureBytes("not_audio.wav");
  const struct {
    const char* source;
    const char* start;
  } cases[] = {{"sounds/not_audio.wav", "sounds/not_audio.wav: not a WAV"}, {"", "not a WAV"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      AudioClip::FromMemory("not_audio", c.source, bytes);
      ADD_FAILURE() << "no error";
    } catch (const AudioClipError& e) {
      // rfind from position 0 can match only at the very start, so this tests for a prefix. With
      // an empty source the message must begin with the reason, with no separator left in front.
      EXPECT_EQ(std::string(e.what()).rfind(c.start, 0), 0u) << e.what();
    }
  }
}

TEST(AudioClipTest, RefusesFilesThatHoldNoSound) {
  struct Case {
    const char* what;
    std::vector<std::byte> bytes;
    const char* reason;
  };
  const std::vector<std::byte> png = {std::byte{0x89}, std::byte{'P'}, std::byte{'N'}, std::byte{'G'},
                                      std::byte{0x0D}, std::byte{0x0A}, std::byte{0x1A}, std::byte{0x0A}};
  // The three-byte row is one byte short of the RIFF magic, so the length has to be checked before
  // four bytes are compared. The last row has valid headers but a length of 0, and is refused
  // without any samples being asked for.
  const Case cases[] = {
      {"empty", {}, "the file is empty"},
      {"an image", png, "not a WAV (RIFF) or Ogg Vorbis file"},
      {"three bytes of a RIFF magic", {std::byte{'R'}, std::byte{'I'}, std::byte{'F'}},
       "not a WAV (RIFF) or Ogg Vorbis file"},
      {"an Ogg Vorbis stream of no length", testing::WithLength(AudioFixtureBytes("tone_mono.ogg"), 0),
       "the clip has no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      AudioClip::FromMemory("x", "sounds/x.ogg", c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const AudioClipError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("sounds/x.ogg: ") + c.reason);
    }
  }
}

// An Ogg Vorbis clip is known from its headers; its audio is decoded when its samples are first
// asked for, so faults only decoding finds show then, naming the file, and stay.
TEST(AudioClipTest, AnOggClipDecodesWhenItsSamplesAreFirstAskedFor) {
  // The fixture has about 17640 frames, so a stated length of 30000 reads well from the headers
  // and fails only on decoding.
  const std::vector<std::byte> longer = testing::WithLength(AudioFixtureBytes("tone_stereo.ogg"), 30000);
  const auto clip = AudioClip::FromMemory("tone", "sounds/tone.ogg", longer);
  EXPECT_EQ(clip->FrameCount(), 30000);
  EXPECT_EQ(clip->Channels(), 2);
  // The second call must fail like the first, rather than hand out an empty or half-decoded clip.
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call == 0 ? "first call" : "second call");
    try {
      clip->Int16Samples();
      ADD_FAILURE() << "decoded";
    } catch (const AudioClipError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("sounds/tone.ogg: corrupt: ", 0), 0u) << e.what();
    }
  }
  // Loaded as content, the clip names its content path.
  auto named = AudioClip::FromMemory("tone", "", longer);
  named->SetPath("sounds/music/tone.ogg");
  try {
    // FloatSamples starts the decoding as well, even though this clip's format is Int16.
    named->FloatSamples();
    ADD_FAILURE() << "decoded";
  } catch (const AudioClipError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("sounds/music/tone.ogg: corrupt: ", 0), 0u) << e.what();
  }
}

// Bytes overwritten at random and files cut at random, from every fixture: each either decodes or
// gives an AudioClipError, when read or when decoded, and the sanitizers see no bad access on the way.
TEST(AudioClipTest, CorruptFilesGiveAnErrorNeverACrash) {
  // A fixed seed makes mt19937 give the same sequence on each run, so a failing round can be
  // repeated.
  std::mt19937 random(20240601);
  for (const FixtureCase& f : kFixtures) {
    SCOPED_TRACE(f.file);
    const std::vector<std::byte> good = AudioFixtureBytes(f.file);
    int refused = 0;
    for (int round = 0; round < 150; ++round) {
      std::vector<std::byte> bytes = good;
      const int changes = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<std::byte>(random());
      // Every fourth round also cuts the file, to between 0 bytes and one less than its size. The
      // cut comes after the overwriting, which takes a modulo by the size and so needs at least
      // one byte.
      if (round % 4 == 0) bytes.resize(random() % bytes.size());
      try {
        // An Ogg Vorbis clip decodes when its samples are first asked for.
        AudioClip::FromMemory("x", f.file, bytes)->Int16Samples();
      } catch (const AudioClipError& e) {
        ++refused;
        EXPECT_EQ(std::string(e.what()).rfind(std::string(f.file) + ": ", 0), 0u) << e.what();
      }
    }
    // A changed byte may do no harm, so single rounds are free to decode; only a fixture with no
    // refusal in 150 rounds fails.
    EXPECT_GT(refused, 0) << "no corruption was noticed";
  }
}

}  // namespace
}  // namespace engine
