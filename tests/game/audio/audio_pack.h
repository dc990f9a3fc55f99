// A world with the engine's and the game's types, the audio tests' content
// (tests/fixtures/audio_pack) and the null platform's audio output, which records what every
// voice is heard at. Time steps by an eighth of a second, exact in binary, so lifetimes of
// whole steps land on a frame.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content/content_library.h"
#include "engine/content/template_ref.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/game_types.h"
#include "platform/null/null_platform.h"

namespace Pelk::Audio::test {

constexpr float kStep = 0.125f;

// Build indices of the pack's scenes.
constexpr int kBootScene = 0;
constexpr int kSoundScene = 1;
constexpr int kRaceScene = 2;

inline engine::TypeRegistry AudioTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  return types;
}

class AudioPack : public testing::Test {
 protected:
  AudioPack() {
    world.Log().AddSink(sink);
    const char* root = std::getenv("HOP_FIXTURES");
    if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), std::filesystem::path(root ? root : "") / "audio_pack");
    library = content.get();
    world.SetContent(std::move(content));
    if (!library->LoadManifest()) ADD_FAILURE() << "audio_pack has no usable manifest";
  }

  // Builds the scene at the end of a frame, as a scene load does.
  void LoadScene(int index) {
    world.Scenes().LoadScene(index);
    world.Tick(kStep);
    for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.Line();
  }

  template <class A>
  A& Asset(std::string_view path) {
    A* asset = library->FindAsset<A>(path);
    if (!asset) throw std::runtime_error(std::string(path) + " has problems");
    return *asset;
  }
  engine::AudioClip& Clip(std::string_view path) { return Asset<engine::AudioClip>(path); }
  engine::AudioMixer& Mixer() { return Asset<engine::AudioMixer>("mixers/game"); }
  engine::AudioMixerGroup& Group(std::string_view name) {
    engine::AudioMixerGroup* group = Mixer().FindGroup(name);
    if (!group) throw std::runtime_error("the mixer has no group " + std::string(name));
    return *group;
  }
  engine::TemplateRef AudioObjectTemplate() {
    const engine::Template* found = library->FindTemplate("templates/audio_object");
    if (!found) throw std::runtime_error("templates/audio_object has problems");
    return engine::TemplateRef(*found, *library);
  }

  // What is heard of `clip`: the volume of the voice playing it, or nothing.
  const platform::NullVoice* Voice(std::string_view clip) { return platform.Audio().PlayingVoiceOf(Clip(clip)); }
  bool Heard(std::string_view clip) { return Voice(clip) != nullptr; }
  float HeardVolume(std::string_view clip) {
    const platform::NullVoice* voice = Voice(clip);
    if (!voice) ADD_FAILURE() << clip << " is not heard";
    return voice ? voice->volume : -1.0f;
  }

  // Frames of kStep until `seconds` have passed.
  void Run(float seconds) { world.Run(static_cast<int>(seconds / kStep + 0.5f), kStep); }

  engine::TypeRegistry types = AudioTypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  platform::NullPlatform platform{world, kStep};
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
  engine::ContentLibrary* library = nullptr;
};

}  // namespace Pelk::Audio::test
