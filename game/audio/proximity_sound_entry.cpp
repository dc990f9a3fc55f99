/*
 * Plays one of the entry's clips at a world position by handing it to the proximity manager, with
 * the loop flag and volume inherited from the base entry. The clip is drawn by the same
 * RandomElement that SoundEntry uses.
 */
#include "game/audio/proximity_sound_entry.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/audio/proximity_audio_manager.h"

namespace GameLogic::Audio {

void ProximitySoundEntry::Register(engine::TypeRegistry& types) {
  types.Add<ProximitySoundEntry>("ProximitySoundEntry", "GameLogic.Audio").Base<Pelk::Audio::SoundEntry>();
}

Pelk::Audio::AudioObject* ProximitySoundEntry::Play(engine::World& world, const engine::Vec3& playPosition) const {
  engine::AudioClip* clip = RandomElement(world.Random(), soundClips);
  // isMusic is passed only when no mixer group resolves; a group of the entry's own settles the
  // output.
  if (engine::AudioMixerGroup* group = Mixer())
    return ProximityAudioManager::PlayInBackgroundWithProximity(world, clip, playPosition, group, isLoop, volume,
                                                                -1.0f);
  return ProximityAudioManager::PlayInBackgroundWithProximity(world, clip, playPosition, isLoop, volume, -1.0f,
                                                              isMusic);
}

}  // namespace GameLogic::Audio
