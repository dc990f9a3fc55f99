// Sounds and mixers in content: sound files as clip assets ("@sounds/tone.wav"), mixers as data
// assets made from their description, references to mixer groups ("@mixers/game:Music"),
// AudioSource fields, and the problems of each, reported with file, JSON path and reason.
#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "engine/content/type_builder.h"
#include "engine/content/type_report.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/support/content_problems.h"
#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

// A data asset holding clips and a group, as the game's sound entries do.
class SoundHolder : public Asset {
 public:
  Handle<AudioClip> _clip;
  std::vector<Handle<AudioClip>> _clips;
  Handle<AudioMixerGroup> _group;
  // Not a sound type, so that a case below can put a sound reference where it does not fit.
  Handle<IntVar> _level;
};

// The names given to Field are the keys the JSON below uses under "fields", so renaming one here
// means changing the test content too. Each caller gets a registry of its own.
TypeRegistry AudioTypes() {
  TypeRegistry types;
  RegisterTestTypes(types);
  RegisterAudioTypes(types);
  types.Add<SoundHolder>("SoundHolder", "Test")
      .Field("_clip", &SoundHolder::_clip, "a clip")
      .Field("_clips", &SoundHolder::_clips, "clips")
      .Field("_group", &SoundHolder::_group, "a mixer group")
      .Field("_level", &SoundHolder::_level, "a variable");
  return types;
}

std::filesystem::path SoundFixture(const char* file) {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  // ADD_FAILURE records the failure but does not leave the function, so a null root still arrives
  // here and must not be turned into a path.
  return std::filesystem::path(root ? root : "") / "audio" / file;
}

// Parents stand before their children, because a group whose parent is not defined before it is
// refused, as the BrokenRouting case shows.
const char* const kMixer = R"({"type": "AudioMixer", "fields": {
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "Sounds", "parent": "Master"}],
  "parameters": [{"name": "MusicVolume", "group": "Music"}, {"name": "SoundsVolume", "group": "Sounds"}]}})";

// A pack with two good sounds, a file that is no sound, and the mixer above.
void WriteSounds(TempPack& pack) {
  // copy_file creates no directories, so this one has to exist first.
  std::filesystem::create_directories(pack.Dir() / "sounds");
  std::filesystem::copy_file(SoundFixture("tone_mono16.wav"), pack.Dir() / "sounds/tone.wav");
  std::filesystem::copy_file(SoundFixture("tone_mono.ogg"), pack.Dir() / "sounds/tone.ogg");
  std::filesystem::copy_file(SoundFixture("not_audio.wav"), pack.Dir() / "sounds/bad.wav");
  pack.Write("mixers/game.json", kMixer);
}

// Takes a whole JSON object, braces included, unlike a bare list of members.
std::string Holder(const std::string& fields) { return R"({"type": "SoundHolder", "fields": )" + fields + "}"; }

// The source is component 0 of the root, which is where the path /root/components/0/fields/volume
// in a later test comes from.
std::string SourceTemplate(const std::string& fields) {
  return R"({"root": {"name": "Speaker", "components": [{"type": "AudioSource", "fields": )" + fields + "}]}}";
}

class AudioContentTest : public ::testing::Test {
 protected:
  AudioContentTest() {
    WriteSounds(pack);
    world.Log().AddSink(sink);
  }
  // Creates the library on first use, so that a test can write its own files into the pack
  // beforehand. The world owns the library from then on, and the fixture keeps only a plain
  // pointer for later calls.
  ContentLibrary& Library() {
    if (!library) {
      auto owned = std::make_unique<ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Dir());
      // Taken before the move, which leaves owned empty.
      library = owned.get();
      world.SetContent(std::move(owned));
    }
    return *library;
  }
  // Goes through Library(), so it creates the library if a test has not done so yet.
  std::string AllProblems() {
    std::string all;
    for (const ContentError& p : Library().Problems()) all += p.Line() + "\n";
    return all;
  }

  // Members are built in this order and destroyed in reverse. World is given the address of types,
  // so types must be declared before it, and the pack outlives the world and the library in it.
  TempPack pack;
  TypeRegistry types = AudioTypes();
  World world{WorldOptions{&types}};
  std::shared_ptr<MemoryLogSink> sink = std::make_shared<MemoryLogSink>();
  ContentLibrary* library = nullptr;
};

TEST_F(AudioContentTest, ASourceGetsItsClipLoopVolumeAndGroupFromContent) {
  pack.Write("templates/speaker.json",
             SourceTemplate(R"({"clip": "@sounds/tone.wav", "loop": true, "volume": 0.25,
                                "outputGroup": "@mixers/game:Music"})"));
  ContentLibrary& lib = Library();
  const Template* speaker = lib.FindTemplate("templates/speaker");
  ASSERT_NE(speaker, nullptr) << AllProblems();
  // Two instances of one template, to show that the sources share a clip rather than load one
  // each.
  AudioSource& first = *lib.Instantiate(*speaker).GetComponent<AudioSource>();
  AudioSource& second = *lib.Instantiate(*speaker).GetComponent<AudioSource>();

  auto* clip = lib.FindAsset<AudioClip>("sounds/tone.wav");
  auto* mixer = lib.FindAsset<AudioMixer>("mixers/game");
  ASSERT_TRUE(clip && mixer) << AllProblems();
  // One clip, decoded once, shared by every holder; named by its content path.
  EXPECT_EQ(first.Clip(), clip);
  EXPECT_EQ(second.Clip(), clip);
  EXPECT_EQ(clip->Path(), "sounds/tone.wav");
  // tone.wav is a copy of tone_mono16.wav: 6615 frames at 22050 Hz are 0.3 s.
  EXPECT_NEAR(clip->Length(), 0.3, 1e-6);
  EXPECT_TRUE(first.Loop());
  EXPECT_FLOAT_EQ(first.Volume(), 0.25f);
  EXPECT_EQ(first.OutputGroup(), mixer->FindGroup("Music"));
  // The group is the mixer's own: its parameters reach what the source is heard at.
  ASSERT_TRUE(mixer->SetFloat("MusicVolume", -20.0f));
  // -20 dB is a factor of 10^(-20/20) = 0.1, so the source's own volume of 0.25 is heard at 0.025.
  EXPECT_NEAR(first.HeardVolume(), 0.025f, 1e-6f);
  // The pack also holds bad.wav, yet nothing here refers to it, so no problem is reported for it.
  EXPECT_TRUE(lib.Problems().empty()) << AllProblems();
}

TEST_F(AudioContentTest, AnOggFileIsAClipToo) {
  // The extension is part of a sound's name, so tone.ogg and tone.wav are two clips that can stand
  // side by side. The holder is a data asset in the same folder and is asked for without its
  // .json.
  pack.Write("sounds/set.json", Holder(R"({"_clips": ["@sounds/tone.ogg", "@sounds/tone.wav"]})"));
  auto* holder = Library().FindAsset<SoundHolder>("sounds/set");
  ASSERT_NE(holder, nullptr) << AllProblems();
  ASSERT_EQ(holder->_clips.size(), 2u);
  EXPECT_EQ(holder->_clips[0]->Path(), "sounds/tone.ogg");
  EXPECT_EQ(holder->_clips[0]->Channels(), 1);
  EXPECT_EQ(holder->_clips[1]->Path(), "sounds/tone.wav");
}

TEST_F(AudioContentTest, ADataAssetNamesAMixerGroupAndTheMixerIsOneSharedAsset) {
  pack.Write("data/holder.json", R"({"type": "SoundHolder", "fields": {"_group": "@mixers/game:Sounds"}})");
  auto* holder = Library().FindAsset<SoundHolder>("data/holder");
  auto* mixer = Library().FindAsset<AudioMixer>("mixers/game");
  ASSERT_TRUE(holder && mixer) << AllProblems();
  // Compares addresses: the handle leads to the group inside the one shared mixer, not to a copy
  // of it.
  EXPECT_EQ(holder->_group.Lock(), mixer->FindGroup("Sounds"));
  EXPECT_EQ(holder->_group->Parent(), &mixer->Master());
  EXPECT_EQ(mixer->Path(), "mixers/game");
}

TEST_F(AudioContentTest, ACopyKeepsTheClipAndTheGroup) {
  pack.Write("templates/speaker.json",
             SourceTemplate(R"({"clip": "@sounds/tone.ogg", "outputGroup": "@mixers/game:Sounds"})"));
  ContentLibrary& lib = Library();
  const Template* speaker = lib.FindTemplate("templates/speaker");
  ASSERT_NE(speaker, nullptr) << AllProblems();
  AudioSource& source = *lib.Instantiate(*speaker).GetComponent<AudioSource>();
  // Copies the live object and not the template, so the references have to be carried over from
  // the source component itself.
  AudioSource& copy = *lib.Copy(source.Object()).GetComponent<AudioSource>();
  EXPECT_EQ(copy.Clip(), source.Clip());
  EXPECT_EQ(copy.OutputGroup(), source.OutputGroup());
  // Two null groups would also compare equal, so the group must be shown to be set.
  EXPECT_NE(copy.OutputGroup(), nullptr);
}

TEST_F(AudioContentTest, TheTypeReportDescribesSoundsAndMixers) {
  const std::vector<std::string> lines = DescribeTypes(types);
  // Picks out the line that describes one type. The closing quote in the search text keeps
  // AudioMixer from matching a longer name such as AudioMixerGroupDescription, and a missing type
  // gives an empty string, so the checks below fail with a message.
  auto line = [&](const std::string& type) {
    for (const std::string& l : lines)
      if (l.find("\"type\":\"" + type + "\"") != std::string::npos) return l;
    return std::string();
  };
  const std::string source = line("AudioSource");
  EXPECT_NE(source.find("\"name\":\"clip\",\"type\":\"asset<AudioClip>\""), std::string::npos) << source;
  EXPECT_NE(source.find("\"name\":\"outputGroup\",\"type\":\"mixer group\""), std::string::npos) << source;
  EXPECT_NE(source.find("\"default\":1.0"), std::string::npos) << source;
  // A mixer shows the fields its description takes.
  const std::string mixer = line("AudioMixer");
  EXPECT_NE(mixer.find("\"name\":\"groups\",\"type\":\"list<AudioMixerGroupDescription>\""), std::string::npos)
      << mixer;
  EXPECT_NE(mixer.find("\"name\":\"parameters\""), std::string::npos) << mixer;
}

// Each row has a case name, the files to add, what to ask for and the problems expected, as file,
// JSON path and reason. The rows build on the files of WriteSounds, so they can refer to
// sounds/tone.wav or mixers/game without writing them. A reference to something broken gives two
// problems, one at the reference and one in the broken file, as in NotASound and BrokenRouting.
// List positions count from 0, so /fields/_clips/1 is the second clip.
const ProblemCase kProblems[] = {
    {"NoSuchSound", {{"data/h.json", Holder(R"({"_clip": "@sounds/none.ogg"})")}}, "asset:data/h",
     {{"data/h.json", "/fields/_clip", "dangling reference: there is no sound file \"sounds/none.ogg\""}}},
    {"SoundWithoutItsExtension", {{"data/h.json", Holder(R"({"_clip": "@sounds/tone"})")}}, "asset:data/h",
     {{"data/h.json", "/fields/_clip", "expected a sound file with its extension, such as \"@sounds/jump.ogg\""}}},
    {"NotASound", {{"data/h.json", Holder(R"({"_clips": ["@sounds/tone.wav", "@sounds/bad.wav"]})")}}, "asset:data/h",
     {{"data/h.json", "/fields/_clips/1", "sounds/bad.wav cannot be used: it has problems"},
      {"sounds/bad.wav", "/", "not a WAV (RIFF) or Ogg Vorbis file"}}},
    {"SoundWhereAVariableBelongs", {{"data/h.json", Holder(R"({"_level": "@sounds/tone.wav"})")}}, "asset:data/h",
     {{"data/h.json", "/fields/_level", "is a AudioClip, which does not fit the field's IntVar"}}},
    {"AClipWrittenAsJson", {{"data/clip.json", R"({"type": "AudioClip"})"}}, "asset:data/clip",
     {{"data/clip.json", "/type", "AudioClip assets are sound files"}}},
    {"NoSuchGroup", {{"data/h.json", Holder(R"({"_group": "@mixers/game:Musc"})")}}, "asset:data/h",
     {{"data/h.json", "/fields/_group",
       "the mixer \"mixers/game\" has no group \"Musc\" (it has Master, Music, Sounds)"}}},
    {"GroupWithoutItsMixer", {{"data/h.json", Holder(R"({"_group": "Music"})")}}, "asset:data/h",
     {{"data/h.json", "/fields/_group", "expected \"@mixer/path:Group\" of a mixer group, got \"Music\""}}},
    {"MixerWithoutAGroup", {{"data/h.json", Holder(R"({"_group": "@mixers/game"})")}}, "asset:data/h",
     {{"data/h.json", "/fields/_group", "expected \"@mixer/path:Group\""}}},
    {"GroupOfSomethingElse",
     {{"data/h.json", Holder(R"({"_group": "@variables/v:Music"})")}, {"variables/v.json", R"({"type": "IntVar"})"}},
     "asset:data/h",
     {{"data/h.json", "/fields/_group", "is a IntVar, which does not fit the field's AudioMixer"}}},
    {"GroupOfAMissingMixer", {{"data/h.json", Holder(R"({"_group": "@mixers/none:Music"})")}}, "asset:data/h",
     {{"data/h.json", "/fields/_group", "dangling reference: there is no data asset \"mixers/none.json\""}}},
    {"BrokenRouting",
     {{"data/h.json", Holder(R"({"_group": "@mixers/bad:Music"})")},
      {"mixers/bad.json", R"({"type": "AudioMixer", "fields": {"groups": [{"name": "Master"},
                                                            {"name": "Music", "parent": "Mastr"}]}})"}},
     "asset:data/h",
     {{"data/h.json", "/fields/_group", "\"mixers/bad\" has problems"},
      {"mixers/bad.json", "/fields", "group 'Music': its parent 'Mastr' is not a group defined before it"}}},
    {"MixerWithoutGroups", {{"mixers/empty.json", R"({"type": "AudioMixer"})"}}, "asset:mixers/empty",
     {{"mixers/empty.json", "/", "a mixer needs at least its master group"}}},
    {"ParameterOfNoGroup",
     {{"mixers/m.json", R"({"type": "AudioMixer", "fields": {"groups": [{"name": "Master"}],
                                                           "parameters": [{"name": "Volume", "group": "Main"}]}})"}},
     "asset:mixers/m",
     {{"mixers/m.json", "/fields", "parameter 'Volume': no group named 'Main'"}}},
    {"MixerFieldProblems",
     {{"mixers/m.json", R"({"type": "AudioMixer", "fields": {"groups": [{"nam": "Master"}], "params": []}})"}},
     "asset:mixers/m",
     {{"mixers/m.json", "/fields/groups/0/nam", "unknown field \"nam\" of AudioMixerGroupDescription"},
      {"mixers/m.json", "/fields/params", "unknown field \"params\" of AudioMixerDescription"}}},
};

// Has no members, as each case makes its own pack and registry and shares nothing with
// AudioContentTest.
class AudioProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(AudioProblemTest, IsReportedWithFileAndPathAndNothingIsLoaded) {
  TempPack pack;
  // The common sounds and the mixer must be on disk before the case loads anything that refers to
  // them.
  WriteSounds(pack);
  ExpectProblemCase(GetParam(), pack, AudioTypes());
}

// gtest needs the names that ProblemCaseName returns to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, AudioProblemTest, ::testing::ValuesIn(kProblems), ProblemCaseName);

TEST_F(AudioContentTest, AVolumeOutsideZeroToOneIsRefused) {
  pack.Write("templates/loud.json", SourceTemplate(R"({"clip": "@sounds/tone.wav", "volume": 1.5})"));
  // The value is not clamped to 1: one field out of range makes the whole template unavailable.
  EXPECT_EQ(Library().FindTemplate("templates/loud"), nullptr);
  // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an empty
  // list.
  ASSERT_EQ(Library().Problems().size(), 1u) << AllProblems();
  EXPECT_EQ(Library().Problems()[0].Line(),
            "templates/loud.json: /root/components/0/fields/volume: 1.5 is not between 0 and 1");
}

TEST_F(AudioContentTest, ABrokenSoundAskedForDirectlyReportsItsOwnProblem) {
  EXPECT_EQ(Library().FindAsset("sounds/bad.wav"), nullptr);
  // One problem only, at the file itself. When a holder refers to the same sound, as in NotASound,
  // the reference adds a second.
  ASSERT_EQ(Library().Problems().size(), 1u) << AllProblems();
  EXPECT_EQ(Library().Problems()[0].Line(), "sounds/bad.wav: /: not a WAV (RIFF) or Ogg Vorbis file");
  // The failure stays with the one file: the same library still loads a good sound afterwards.
  EXPECT_NE(Library().FindAsset<AudioClip>("sounds/tone.ogg"), nullptr);
}

TEST_F(AudioContentTest, ASoundLinkedFromOutsideTheDirectoryIsRefused) {
  // The link lies inside the pack and its target outside. The target is a good WAV that loads
  // elsewhere in these tests, so the refusal can come only from where it is, not from what it
  // holds.
  std::filesystem::create_symlink(SoundFixture("tone_mono16.wav"), pack.Dir() / "sounds/outside.wav");
  EXPECT_EQ(Library().FindAsset("sounds/outside.wav"), nullptr);
  ASSERT_EQ(Library().Problems().size(), 1u) << AllProblems();
  EXPECT_NE(Library().Problems()[0].reason.find("leaves the content directory"), std::string::npos);
}

TEST_F(AudioContentTest, ValidatePackChecksEverySoundFile) {
  // Nothing refers to the broken sound: the pack check finds it anyway.
  std::filesystem::copy_file(SoundFixture("tone_stereo8.wav"), pack.Dir() / "sounds/Tone.wav");
  // An empty scene list is a fault of its own, and the second entry expected below.
  pack.Write("manifest.json", R"({"scenes": []})");
  // Data assets are named without .json, so "@sounds/tone.ogg" could mean this file or the sound
  // beside it. The sound wins, and the JSON file is the one to be renamed.
  pack.Write("sounds/tone.ogg.json", R"({"type": "IntVar"})");
  std::vector<std::string> lines;
  for (const auto& p : Library().ValidatePack()) lines.push_back(p.Line());
  // The lists are compared whole, so an extra problem, a missing one or a different order fails
  // the test. Of the two names that differ in case, tone.wav gets the entry and Tone.wav is named
  // as the one it clashes with.
  const std::vector<std::string> expected = {
      "sounds/tone.ogg.json: /: the name ends like a sound file's, so \"@sounds/tone.ogg\" names the sound "
      "sounds/tone.ogg; rename the file",
      "manifest.json: /scenes: the manifest lists no scenes; the game starts with the first one",
      "sounds/bad.wav: /: not a WAV (RIFF) or Ogg Vorbis file",
      "sounds/tone.wav: /: duplicate name: the same path as sounds/Tone.wav apart from letter case",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace content_test
