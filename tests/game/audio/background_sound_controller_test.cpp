// A session's music as the players hear it: lobby, silence at the countdown, race music with
// its extra loop, between-rounds music, each change fading the music before over half a
// second while the extra loop stops at once.
#include "game/audio/background_sound_controller.h"

#include <gtest/gtest.h>

#include "game/audio/audio_object.h"
#include "game/core/controllers/controllers_core.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

using GameLogic::Controllers::BackgroundSoundController;

class BackgroundSoundControllerTest : public AudioPack {
 protected:
  BackgroundSoundControllerTest() {
    LoadScene(kRaceScene);
    Mixer().SetFloat("SoundsVolume", -6.0f);
  }
  BackgroundSoundController& Music() {
    return *GameCore::Controllers::ControllersCore::Instance(world)->Controller<BackgroundSoundController>();
  }
  // The clip of an entry's one sound.
  static constexpr const char* kLobby = "sounds/lobby.wav";
  static constexpr const char* kRace = "sounds/race.wav";
  static constexpr const char* kBetween = "sounds/between.wav";
  static constexpr const char* kKriki = "sounds/kriki.wav";
};

TEST_F(BackgroundSoundControllerTest, ASessionsMusicFromLobbyToTheNextCountdown) {
  Music().PlayStart();  // the session is prepared
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(HeardVolume(kLobby), 1.0f);
  EXPECT_EQ(platform.Audio().PlayingCount(), 1);

  Music().StopSound();  // the countdown starts
  world.Tick(kStep);
  EXPECT_EQ(platform.Audio().PlayingCount(), 0);
  EXPECT_TRUE(Music()._current.IsMissing());

  Music().PlayRace();  // the countdown ends: race music and the extra race loop
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(HeardVolume(kRace), 1.0f);
  EXPECT_NEAR(HeardVolume(kKriki), 0.6f * Group("Sounds").HeardLevel(), 1e-6f);
  EXPECT_EQ(platform.Audio().PlayingCount(), 2);

  Music().PlayBetweenRace();  // the result screen shows
  EXPECT_FALSE(Heard(kKriki));  // stopped at once
  EXPECT_TRUE(Music()._krikiObj.IsMissing());
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(HeardVolume(kBetween), 1.0f);
  const float fading = HeardVolume(kRace);
  EXPECT_LT(fading, 1.0f);
  EXPECT_GT(fading, 0.0f);
  world.Tick(kStep);
  world.Tick(kStep);
  EXPECT_LT(HeardVolume(kRace), fading);
  world.Tick(kStep);  // half a second after the change
  EXPECT_FALSE(Heard(kRace));
  EXPECT_FLOAT_EQ(HeardVolume(kBetween), 1.0f);

  Music().StopSound();  // the next countdown: the between-rounds music stops, no extra loop is left
  world.Tick(kStep);
  EXPECT_EQ(platform.Audio().PlayingCount(), 0);
  EXPECT_TRUE(Music()._current.IsMissing());
  EXPECT_TRUE(Music()._krikiObj.IsMissing());
}

TEST_F(BackgroundSoundControllerTest, TheLobbyMusicFadesIntoTheRaceMusic) {
  Music().PlayStart();
  Run(1.0f);
  Music().PlayRace();
  Run(0.375f);
  EXPECT_TRUE(Heard(kLobby));
  EXPECT_LT(HeardVolume(kLobby), 1.0f);
  world.Tick(kStep);
  EXPECT_FALSE(Heard(kLobby));
  EXPECT_TRUE(Heard(kRace));
  EXPECT_TRUE(Heard(kKriki));
}

TEST_F(BackgroundSoundControllerTest, WithoutAFadeTheOldMusicStopsAtOnce) {
  Music().PlayStart();
  world.Tick(kStep);
  Music().PlayAudio(Music()._betweenRace);
  EXPECT_FALSE(Heard(kLobby));
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(HeardVolume(kBetween), 1.0f);
}

TEST_F(BackgroundSoundControllerTest, RaceMusicStartedTwiceKeepsOneExtraLoopThatStillStops) {
  Music().PlayRace();
  Music().PlayRace();
  world.Tick(kStep);
  int krikis = 0;
  for (const platform::NullVoice& voice : platform.Audio().Voices())
    krikis += voice.playing && voice.clip == &Clip(kKriki);
  EXPECT_EQ(krikis, 1);
  Music().PlayBetweenRace();
  world.Tick(kStep);
  EXPECT_FALSE(Heard(kKriki));
}

TEST_F(BackgroundSoundControllerTest, AnEntryWithoutClipsLeavesNoMusicToStop) {
  Music()._counterMusic.soundClips.clear();
  Music().PlayStart();
  world.Tick(kStep);
  Music().PlayCounter();
  EXPECT_TRUE(Music()._current.IsMissing());
  Run(0.5f);
  EXPECT_EQ(platform.Audio().PlayingCount(), 0);
  Music().PlayRace();
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(HeardVolume(kRace), 1.0f);
}

}  // namespace
}  // namespace Pelk::Audio::test
