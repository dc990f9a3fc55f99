// Sound entries: the random pick among their clips, their volume and loop flag, and which group
// they are heard through (their own, else music or effects by isMusic).
#include "game/audio/sound_entry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_object.h"
#include "tests/game/audio/audio_pack.h"

namespace Pelk::Audio::test {
namespace {

class SoundEntryTest : public AudioPack {
 protected:
  SoundEntryTest() { LoadScene(kSoundScene); }
  // Builds an entry from clip paths and leaves volume, loop flag, music flag and group at their
  // defaults for the test to change. Clip throws on a path that does not load, so a bad path
  // cannot pass as an empty entry.
  SoundEntry Entry(std::initializer_list<const char*> clips) {
    SoundEntry entry;
    for (const char* clip : clips) entry.soundClips.emplace_back(&Clip(clip));
    return entry;
  }
};

// With 3000 draws each clip is expected 1000 times. The standard deviation is about 26, so the
// tolerance of 150 is nearly six of them: wide enough for chance, yet narrow enough to catch a
// skewed pick.
TEST_F(SoundEntryTest, RandomElementDrawsEveryElementAlikeAndNothingFromNothing) {
  const SoundEntry entry = Entry({"sounds/hit.wav", "sounds/step.wav", "sounds/tone.wav"});
  std::map<engine::AudioClip*, int> draws;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) ++draws[SoundEntry::RandomElement(world.Random(), entry.soundClips)];
  ASSERT_EQ(draws.size(), 3u);
  for (const auto& [clip, count] : draws) {
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(count, kDraws / 3, 150) << clip->Path();
  }
  EXPECT_EQ(SoundEntry::RandomElement(world.Random(), {}), nullptr);
  // One element whose handle was never set: the draw picks it and must hand back null.
  const std::vector<engine::Handle<engine::AudioClip>> unset(1);
  EXPECT_EQ(SoundEntry::RandomElement(world.Random(), unset), nullptr);
}

TEST_F(SoundEntryTest, EachPlayIsOneOfItsClipsAtRandom) {
  const SoundEntry entry = Entry({"sounds/hit.wav", "sounds/step.wav", "sounds/tone.wav"});
  std::map<std::string, int> heard;
  // With an even pick, the chance that 60 plays miss one of the three clips is about 3 * (2/3)^60,
  // less than one in a billion.
  for (int i = 0; i < 60; ++i) {
    AudioObject* obj = entry.Play(world);
    ASSERT_NE(obj, nullptr);
    world.Tick(kStep);
    ASSERT_EQ(platform.Audio().PlayingCount(), 1);
    // Indexing creates a key even for a clip that is not heard, so one that is never picked shows
    // up as a count of 0 in the last loop.
    for (const char* clip : {"sounds/hit.wav", "sounds/step.wav", "sounds/tone.wav"}) heard[clip] += Heard(clip);
    // Ends this round's sound so that the next round again counts exactly one voice.
    obj->Stop();
  }
  EXPECT_EQ(heard.size(), 3u);
  for (const auto& [clip, count] : heard) EXPECT_GT(count, 0) << clip;
}

TEST_F(SoundEntryTest, PlaysAtItsVolumeOnceForItsClipOrLooping) {
  SoundEntry once = Entry({"sounds/tone.wav"});
  once.volume = 0.4f;
  SoundEntry looping = Entry({"sounds/step.wav"});
  looping.isLoop = true;
  once.Play(world);
  looping.Play(world);
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/tone.wav"), 0.4f);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/step.wav"), 1.0f);
  // The looping clip lasts half a second, so hearing it after two more seconds shows that it
  // repeats.
  Run(2.0f);
  EXPECT_FALSE(Heard("sounds/tone.wav"));
  EXPECT_TRUE(Heard("sounds/step.wav"));
}

TEST_F(SoundEntryTest, WithoutClipsNothingPlays) {
  const SoundEntry empty;
  EXPECT_EQ(empty.Play(world), nullptr);
  world.Tick(kStep);
  EXPECT_EQ(platform.Audio().PlayingCount(), 0);
}

struct GroupCase {
  const char* name;
  const char* mixer;  // the entry's own group, or nullptr
  bool isMusic;
  const char* heardThrough;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

const GroupCase kGroups[] = {
    {"MusicWithoutAGroup", nullptr, true, "Music"},
    {"EffectWithoutAGroup", nullptr, false, "Sounds"},
    {"OwnGroupIgnoresIsMusic", "Sounds", true, "Sounds"},
    {"OwnGroupForAnEffect", "Master", false, "Master"},
};

class SoundEntryGroupTest : public SoundEntryTest, public testing::WithParamInterface<GroupCase> {};

// Music at -20 dB is a gain of 0.1 and effects at -40 dB one of 0.01, so a mix-up of the two
// changes the heard volume as well as the group pointer. The entry's volume stays at its default
// of 1, which leaves the group's level as the whole expected value.
TEST_P(SoundEntryGroupTest, IsHeardThroughTheRightGroup) {
  const GroupCase& c = GetParam();
  SoundEntry entry = Entry({"sounds/tone.wav"});
  entry.isMusic = c.isMusic;
  // Without a name the entry's group stays unset, and isMusic decides.
  if (c.mixer) entry.mixer = &Group(c.mixer);
  Mixer().SetFloat("MusicVolume", -20.0f);
  Mixer().SetFloat("SoundsVolume", -40.0f);
  AudioObject* obj = entry.Play(world);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->AudioSource().OutputGroup(), &Group(c.heardThrough));
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(HeardVolume("sounds/tone.wav"), Group(c.heardThrough).HeardLevel());
}

INSTANTIATE_TEST_SUITE_P(Routing, SoundEntryGroupTest, testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pelk::Audio::test
