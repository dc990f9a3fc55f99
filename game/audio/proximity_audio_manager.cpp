/*
 * Adds distance-dependent playback to the audio manager. Each call finds the world's manager, asks
 * its PlayerLinesRange whether the position can be heard, scales the volume by the result and
 * passes the sound to the inherited PlayInBackground. The position is used for that decision alone
 * and never reaches the audio object.
 */
#include "game/audio/proximity_audio_manager.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Audio {

void ProximityAudioManager::Register(engine::TypeRegistry& types) {
  types.Add<ProximityAudioManager>("ProximityAudioManager", "GameLogic.Audio")
      .Base<Pelk::Audio::AudioManager>()
      .Field("playerLinesRange", &ProximityAudioManager::playerLinesRange,
             "the player's range of lines around the camera point that ranged sounds are heard in");
}

ProximityAudioManager* ProximityAudioManager::proximityInstance(engine::World& world) {
  // The slot is shared with the base class, so this also gives nullptr when the manager created
  // last is a plain AudioManager. A null instance passes through the cast as null.
  return dynamic_cast<ProximityAudioManager*>(instance(world));
}

Pelk::Audio::AudioObject* ProximityAudioManager::PlayInBackgroundWithProximity(engine::World& world,
                                                                               engine::AudioClip* clip,
                                                                               const engine::Vec3& position, bool loop,
                                                                               float volume, float duration,
                                                                               bool isMusic) {
  ProximityAudioManager* manager = proximityInstance(world);
  // Unlike the inherited play calls, which throw without a manager, a ranged sound is simply
  // skipped.
  if (!manager) return nullptr;
  engine::AudioMixerGroup* group = isMusic ? manager->MusicGroup() : manager->SoundsGroup();
  return PlayInBackgroundWithProximity(world, clip, position, group, loop, volume, duration);
}

Pelk::Audio::AudioObject* ProximityAudioManager::PlayInBackgroundWithProximity(
    engine::World& world, engine::AudioClip* clip, const engine::Vec3& position, engine::AudioMixerGroup* mixer,
    bool loop, float volume, float duration) {
  ProximityAudioManager* manager = proximityInstance(world);
  if (!manager) return nullptr;
  const GameLogic::Data::PlayerLinesRange& range = manager->playerLinesRange.Get();
  // Tested before anything is spawned, so sounds out of range cost no pooled object.
  if (!range.IsInRange(position)) return nullptr;
  // A volume of 0.8 at a position where Range gives 0.5 plays at 0.4. The factor is taken once, at
  // the start, so a sound already playing doesn't get louder or quieter as the camera point moves.
  return PlayInBackground(world, clip, mixer, loop, volume * range.Range(position), duration);
}

}  // namespace GameLogic::Audio
