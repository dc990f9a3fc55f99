// The audio pack as designers would check it: every file, sound files included, is clean.
#include <gtest/gtest.h>

#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

TEST_F(AudioPack, ThePackValidatesWithoutProblems) {
  const auto problems = library->ValidatePack();
  for (const auto& problem : problems) ADD_FAILURE() << problem.Line();
  EXPECT_EQ(&Clip("sounds/two_seconds.wav"), library->FindAsset("sounds/two_seconds.wav"));
  EXPECT_DOUBLE_EQ(Clip("sounds/two_seconds.wav").Length(), 2.0);
}

}  // namespace
}  // namespace Pelk::Audio::test
