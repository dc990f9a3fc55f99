// The controller that plays any sound entry for the game scene.
#include "game/audio/audio_controller.h"

#include <gtest/gtest.h>

#include "game/core/controllers/controllers_core.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

using GameLogic::Controllers::AudioController;

TEST_F(AudioPack, AudioControllerPlaysTheEntryItIsGiven) {
  LoadScene(kRaceScene);
  AudioController* controller = GameCore::Controllers::ControllersCore::Instance(world)->Controller<AudioController>();
  ASSERT_NE(controller, nullptr);
  SoundEntry entry;
  entry.soundClips.emplace_back(&Clip("sounds/hit.wav"));
  entry.volume = 0.7f;
  controller->TryPlay(entry);
  controller->TryPlay(SoundEntry());  // no clips: nothing, and no fault
  world.Tick(kStep);
  EXPECT_EQ(platform.Audio().PlayingCount(), 1);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/hit.wav"), 0.7f);
}

}  // namespace
}  // namespace Pelk::Audio::test
