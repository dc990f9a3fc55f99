// The mixer levels: set from the music and sound switches one frame after the services start,
// silenced on a pause whatever the switches say, and back from the switches on continue.
#include "game/audio/audio_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/audio/audio_manager.h"
#include "game/core/services/services_container.h"
#include "game/core/variables/bool_variable.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

using GameLogic::Services::AudioService;

class AudioServiceTest : public AudioPack {
 protected:
  float Level(const char* parameter) {
    float db = 1.0f;
    EXPECT_TRUE(Mixer().GetFloat(parameter, db)) << parameter;
    return db;
  }
  AudioService& Service() { return Asset<AudioService>("services/audio"); }
  GameCore::Variables::BoolVariable& Switch(const char* path) { return Asset<GameCore::Variables::BoolVariable>(path); }
};

TEST_F(AudioServiceTest, OneFrameAfterStartTheLevelsFollowTheDefaultSwitches) {
  Mixer().SetFloat("MusicVolume", -33.0f);
  Mixer().SetFloat("SoundsVolume", -33.0f);
  LoadScene(kBootScene);  // the services start at the end of this frame
  ASSERT_EQ(GameCore::Services::ServicesContainer::Service<AudioService>(world), &Service());
  EXPECT_EQ(Level("MusicVolume"), -33.0f);
  EXPECT_EQ(Level("SoundsVolume"), -33.0f);
  EXPECT_EQ(sink->Count(engine::LogLevel::Info, "Initialized"), 1);
  world.Tick(kStep);
  EXPECT_EQ(Level("MusicVolume"), -10.0f);
  EXPECT_EQ(Level("SoundsVolume"), 0.0f);
  EXPECT_EQ(Level("MasterVolume"), 0.0f);
}

struct SwitchCase {
  const char* name;
  bool music;
  bool sound;
  float musicLevel;
  float soundLevel;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

const SwitchCase kSwitches[] = {
    {"BothOn", true, true, -10.0f, 0.0f},
    {"MusicOff", false, true, -80.0f, 0.0f},
    {"SoundOff", true, false, -10.0f, -80.0f},
    {"BothOff", false, false, -80.0f, -80.0f},
};

class AudioSwitchTest : public AudioServiceTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(AudioSwitchTest, UpdateMixerSetsBothLevelsFromTheSwitches) {
  const SwitchCase& c = GetParam();
  LoadScene(kBootScene);
  world.Tick(kStep);
  Switch("variables/music_enabled").SetValue(c.music);
  Switch("variables/sound_enabled").SetValue(c.sound);
  EXPECT_EQ(Level("MusicVolume"), -10.0f);  // nothing changes before the update
  Service().UpdateMixer();
  EXPECT_EQ(Level("MusicVolume"), c.musicLevel);
  EXPECT_EQ(Level("SoundsVolume"), c.soundLevel);

  // A pause mutes both whatever the switches say; the continue brings the switches back.
  Service().RemoveSound();
  EXPECT_EQ(Level("MusicVolume"), -80.0f);
  EXPECT_EQ(Level("SoundsVolume"), -80.0f);
  Service().UpdateMixer();
  EXPECT_EQ(Level("MusicVolume"), c.musicLevel);
  EXPECT_EQ(Level("SoundsVolume"), c.soundLevel);
}

INSTANTIATE_TEST_SUITE_P(Switches, AudioSwitchTest, testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioServiceTest, WhatIsHeardFollowsTheLevelsThroughAPause) {
  LoadScene(kBootScene);
  LoadScene(kSoundScene);  // the services container survives the load
  AudioManager::PlayInBackground(world, &Clip("sounds/lobby.wav"), true, 0.5f, -1.0f, true);
  AudioManager::PlayInBackground(world, &Clip("sounds/step.wav"), true, 1.0f, -1.0f, false);
  world.Tick(kStep);
  const float musicOn = 0.5f * std::pow(10.0f, -10.0f / 20.0f);
  EXPECT_NEAR(HeardVolume("sounds/lobby.wav"), musicOn, 1e-6f);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/step.wav"), 1.0f);

  Service().RemoveSound();  // an ad opens; the time scale goes to 0 and sounds play on, unheard
  world.Time().SetTimeScale(0.0f);
  world.Tick(kStep);
  EXPECT_EQ(HeardVolume("sounds/lobby.wav"), 0.0f);
  EXPECT_EQ(HeardVolume("sounds/step.wav"), 0.0f);

  world.Time().SetTimeScale(1.0f);  // it closes
  Service().UpdateMixer();
  world.Tick(kStep);
  EXPECT_NEAR(HeardVolume("sounds/lobby.wav"), musicOn, 1e-6f);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/step.wav"), 1.0f);
}

TEST_F(AudioServiceTest, AParameterTheMixerLacksIsReportedAndTheOtherLevelStillSet) {
  LoadScene(kBootScene);
  world.Tick(kStep);
  Service()._musicParameter = "MusikVolume";
  Switch("variables/sound_enabled").SetValue(false);
  Service().UpdateMixer();
  EXPECT_EQ(Level("SoundsVolume"), -80.0f);
  EXPECT_EQ(sink->Count(engine::LogLevel::Error,
                        "AudioService services/audio: the mixer \"mixers/game\" has no parameter \"MusikVolume\""),
            1);
}

}  // namespace
}  // namespace Pelk::Audio::test
