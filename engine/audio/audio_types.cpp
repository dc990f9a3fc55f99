/*
 * Registers the audio types with the content system, along with the field names and help texts
 * content uses. A mixer is not filled in field by field: its description is read as data, and
 * MakeMixer builds the finished object from it.
 */
#include "engine/audio/audio_types.h"

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_builder.h"

namespace engine {

namespace {

// Faults in the description surface here as the AudioMixerError thrown by the constructor.
std::unique_ptr<AudioMixer> MakeMixer(const AudioMixerDescription& description) {
  return std::make_unique<AudioMixer>(description);
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& types) {
  // Clips come from sound files ("@sounds/jump.ogg"), never from a JSON asset.
  types.Add<AudioClip>("AudioClip", "Engine.Audio").Abstract();

  // The rules in these texts, such as unique names and parents defined first, are enforced by
  // AudioMixer's constructor and not by the registration, so a change to one needs the other.
  types.Add<AudioMixerGroupDescription>("AudioMixerGroupDescription", "Engine.Audio")
      .Field("name", &AudioMixerGroupDescription::name, "the group's name, unique in its mixer")
      .Field("parent", &AudioMixerGroupDescription::parent,
             "the group it is routed into, defined before it; empty for the first group, the master");
  types.Add<AudioMixerParameterDescription>("AudioMixerParameterDescription", "Engine.Audio")
      .Field("name", &AudioMixerParameterDescription::name, "the name code sets the level by")
      .Field("group", &AudioMixerParameterDescription::group, "the group whose level in decibels it sets");
  types.Add<AudioMixerDescription>("AudioMixerDescription", "Engine.Audio")
      .Field("groups", &AudioMixerDescription::groups, "the groups, the master first")
      .Field("parameters", &AudioMixerDescription::parameters, "the exposed levels, at most one per group");
  types.Add<AudioMixer>("AudioMixer", "Engine.Audio").MadeFrom(&MakeMixer);

  AudioSource::Register(types);
}

}  // namespace engine
