// The OpenAL output on a loopback device: what it mixes is read back, so loudness, loops,
// volume and stops are checked on real samples.
#include "platform/desktop/openal_audio_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/audio/ogg_page_builder.h"

namespace {

constexpr int kRate = 22050;

engine::AudioClip Tone(double seconds, int channels = 1) {
  std::vector<int16_t> samples;
  const auto frames = static_cast<int>(seconds * kRate);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      samples.push_back(static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 440.0 * f / kRate)));
  return engine::AudioClip("tone", channels, kRate, std::move(samples));
}

double Rms(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Advances the output in 60 Hz frames for `seconds` and returns what it mixed.
std::vector<int16_t> Play(platform::OpenAlAudioOutput& out, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) out.Advance(1.0f / 60.0f);
  return out.TakeRendered();
}

// What is heard once a change has settled: the mixer glides gains over a few milliseconds.
std::vector<int16_t> Settled(platform::OpenAlAudioOutput& out, double seconds) {
  Play(out, 0.1);
  return Play(out, seconds);
}

class OpenAlOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = platform::OpenAlAudioOutput::OpenLoopback(kRate);
    ASSERT_NE(out_, nullptr) << "OpenAL Soft offers no loopback device";
  }
  std::unique_ptr<platform::OpenAlAudioOutput> out_;
};

TEST_F(OpenAlOutputTest, APlayingVoiceIsHeardAndItsVolumeScalesItsLoudness) {
  const engine::AudioClip tone = Tone(2.0);
  const auto voice = out_->StartVoice(tone, false, 1.0f);
  const double full = Rms(Play(*out_, 0.5));
  EXPECT_GT(full, 1000.0);
  out_->SetVoiceVolume(voice, 0.25f);
  const double quarter = Rms(Settled(*out_, 0.4));
  EXPECT_GT(quarter, full * 0.1);
  EXPECT_LT(quarter, full * 0.5);
  out_->SetVoiceVolume(voice, 0.0f);
  EXPECT_LT(Rms(Settled(*out_, 0.25)), 50.0);
}

TEST_F(OpenAlOutputTest, AOneShotEndsWithItsClipAndALoopGoesOn) {
  const engine::AudioClip tone = Tone(0.2);
  const auto once = out_->StartVoice(tone, false, 1.0f);
  const auto looped = out_->StartVoice(tone, true, 1.0f);
  EXPECT_TRUE(out_->State(once).playing);
  Play(*out_, 0.5);
  EXPECT_FALSE(out_->State(once).playing);
  EXPECT_TRUE(out_->State(looped).playing);
  EXPECT_GT(Rms(Play(*out_, 0.3)), 1000.0);
  out_->SetVoiceLoop(looped, false);
  Play(*out_, 0.4);
  EXPECT_FALSE(out_->State(looped).playing);
}

TEST_F(OpenAlOutputTest, AStoppedVoiceIsSilentAndItsSlotIsReused) {
  const engine::AudioClip tone = Tone(2.0, 2);
  const auto first = out_->StartVoice(tone, true, 1.0f);
  Play(*out_, 0.1);
  out_->StopVoice(first);
  EXPECT_LT(Rms(Settled(*out_, 0.2)), 50.0);
  EXPECT_EQ(out_->StartVoice(tone, true, 1.0f), first);
}

TEST_F(OpenAlOutputTest, FloatClipsArePlayedToo) {
  std::vector<float> samples;
  for (int f = 0; f < kRate; ++f) samples.push_back(0.4f * std::sin(2.0f * std::numbers::pi_v<float> * 330.0f * f / kRate));
  const engine::AudioClip tone("float", 1, kRate, std::move(samples));
  out_->StartVoice(tone, false, 1.0f);
  EXPECT_GT(Rms(Play(*out_, 0.3)), 1000.0);
}

// An Ogg Vorbis clip is read from its headers; its first play decodes it.
TEST_F(OpenAlOutputTest, AnOggClipIsDecodedForItsFirstPlayAndHeard) {
  const auto clip = engine::AudioClip::FromMemory("tone", "sounds/tone.ogg",
                                                  engine::testing::AudioFixtureBytes("tone_stereo.ogg"));
  const auto first = out_->StartVoice(*clip, false, 1.0f);
  EXPECT_GT(Rms(Play(*out_, 0.2)), 1000.0);
  out_->StopVoice(first);
  out_->StartVoice(*clip, false, 1.0f);
  EXPECT_GT(Rms(Settled(*out_, 0.1)), 1000.0);
}

// Audio that decodes short of the length its headers declare: the first play refuses with the
// clip's error (the game logs it), later plays are silent and end at once.
TEST_F(OpenAlOutputTest, AClipFoundCorruptWhenPlayedIsSilence) {
  const auto clip = engine::AudioClip::FromMemory(
      "tone", "sounds/tone.ogg",
      engine::testing::WithLength(engine::testing::AudioFixtureBytes("tone_stereo.ogg"), 40000));
  try {
    out_->StartVoice(*clip, false, 1.0f);
    ADD_FAILURE() << "played";
  } catch (const engine::AudioClipError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("sounds/tone.ogg: corrupt: ", 0), 0u) << e.what();
  }
  const auto voice = out_->StartVoice(*clip, true, 1.0f);
  EXPECT_LT(Rms(Play(*out_, 0.2)), 1.0);
  EXPECT_FALSE(out_->State(voice).playing);
}

}  // namespace
