/*
 * Builds mixers from lists of groups and parameters and checks the levels that come out. A
 * parameter sets the decibels of one group; the group turns them into a linear level, and its
 * heard level multiplies that by the levels of the groups above it. The last test feeds the
 * constructor descriptions that break a rule and looks for the reason in the error.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The master comes first with an empty parent, and a parent stands before its children: the
// constructor refuses other orders.
AudioMixerDescription GameMixer() {
  return {{{"Master", ""}, {"Music", "Master"}, {"Sounds", "Master"}},
          {{"MasterVolume", "Master"}, {"MusicVolume", "Music"}, {"SoundsVolume", "Sounds"}}};
}

TEST(AudioMixerTest, ParametersSetTheirGroupsLevelInDecibels) {
  struct Case {
    float decibels;
    float linear;
  };
  // The linear level is 10^(dB/20), so -20 dB gives 10^-1 = 0.1. At -80 dB that formula would give
  // 0.0001, which the 1e-5 tolerance rejects: from there down the group must be silent.
  const Case cases[] = {{0.0f, 1.0f},     {-6.0206f, 0.5f}, {-20.0f, 0.1f},
                        {6.0206f, 2.0f},  {-80.0f, 0.0f},   {-100.0f, 0.0f}};
  AudioMixer mixer(GameMixer());
  AudioMixerGroup& music = *mixer.FindGroup("Music");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.decibels));
    // A value no case uses, so a GetFloat that returns true without writing its result fails.
    float read = 1234.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", read));
    EXPECT_EQ(read, c.decibels);
    EXPECT_NEAR(music.Level(), c.linear, 1e-5f);
    // The master stays at 0 dB, a factor of 1, so the group is heard at its own level.
    EXPECT_NEAR(music.HeardLevel(), c.linear, 1e-5f);
  }
  EXPECT_EQ(mixer.FindGroup("Sounds")->Level(), 1.0f) << "another group moved";
}

TEST(AudioMixerTest, UnknownParametersAreRefusedAndChangeNothing) {
  AudioMixer mixer(GameMixer());
  // Near misses: "musicvolume" differs only in case, and "Music" names a group, not a parameter.
  for (const char* name : {"", "musicvolume", "Music", "EffectsVolume"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(mixer.SetFloat(name, -80.0f));
    float read = 7.0f;
    EXPECT_FALSE(mixer.GetFloat(name, read));
    // A refused read must leave the caller's variable as it was.
    EXPECT_EQ(read, 7.0f);
  }
  for (const auto& group : mixer.Groups()) EXPECT_EQ(group->Decibels(), 0.0f) << group->Name();
}

TEST(AudioMixerTest, AGroupIsHeardThroughEveryGroupAboveIt) {
  AudioMixer mixer({{{"Master", ""}, {"Sounds", "Master"}, {"Steps", "Sounds"}},
                    {{"MasterVolume", "Master"}, {"SoundsVolume", "Sounds"}, {"StepsVolume", "Steps"}}});
  AudioMixerGroup& steps = *mixer.FindGroup("Steps");
  EXPECT_EQ(steps.Parent(), mixer.FindGroup("Sounds"));
  EXPECT_EQ(steps.Parent()->Parent(), &mixer.Master());
  EXPECT_EQ(mixer.Master().Parent(), nullptr);

  mixer.SetFloat("MasterVolume", -6.0206f);
  mixer.SetFloat("SoundsVolume", -6.0206f);
  // Two halvings above the group: 0.5 * 0.5 * 1 = 0.25. Its own level stays 1, since a parent's
  // change shows only in the heard level.
  EXPECT_NEAR(steps.HeardLevel(), 0.25f, 1e-5f);
  EXPECT_NEAR(steps.Level(), 1.0f, 1e-6f);
  mixer.SetFloat("MasterVolume", -80.0f);
  EXPECT_EQ(steps.HeardLevel(), 0.0f);
  EXPECT_EQ(mixer.FindGroup("Sounds")->HeardLevel(), 0.0f);
}

TEST(AudioMixerTest, RefusesDescriptionsThatMakeNoMixer) {
  struct Case {
    const char* what;
    AudioMixerDescription description;
    const char* reason;
  };
  // A description lists its groups, then its parameters. The order of groups matters: the first is
  // the master, and a parent must already be defined, so "Steps" before "Sounds" fails though both
  // exist.
  const Case cases[] = {
      {"no groups", {}, "needs at least its master group"},
      {"a nameless group", {{{"Master", ""}, {"", "Master"}}, {}}, "a group has no name"},
      {"a group twice", {{{"Master", ""}, {"Music", "Master"}, {"Music", "Master"}}, {}},
       "group 'Music' is defined twice"},
      {"a master with a parent", {{{"Master", "Music"}, {"Music", "Master"}}, {}},
       "group 'Master' comes first, so it is the master, and cannot have the parent 'Music'"},
      {"a second master", {{{"Master", ""}, {"Other", ""}}, {}}, "group 'Other' has no parent"},
      {"an unknown parent", {{{"Master", ""}, {"Music", "Mastr"}}, {}},
       "group 'Music': its parent 'Mastr' is not a group defined before it"},
      {"a parent defined later", {{{"Master", ""}, {"Steps", "Sounds"}, {"Sounds", "Master"}}, {}},
       "group 'Steps': its parent 'Sounds' is not a group defined before it"},
      {"a nameless parameter", {{{"Master", ""}}, {{"", "Master"}}}, "a parameter has no name"},
      {"a parameter twice", {{{"Master", ""}, {"Music", "Master"}}, {{"Volume", "Master"}, {"Volume", "Music"}}},
       "parameter 'Volume' is defined twice"},
      {"a parameter of no group", {{{"Master", ""}}, {{"MusicVolume", "Music"}}},
       "parameter 'MusicVolume': no group named 'Music'"},
      {"two parameters of one group", {{{"Master", ""}}, {{"MasterVolume", "Master"}, {"Level", "Master"}}},
       "parameter 'Level': group 'Master' is already set by parameter 'MasterVolume'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      AudioMixer mixer(c.description);
      ADD_FAILURE() << "no error";
    } catch (const AudioMixerError& e) {
      // Looks for the reason anywhere in the message, so the mixer may put other text around it.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
