// The sound manager of the game scene, with sounds that fade with their distance from the
// camera point along the track: heard at full volume at the camera point's depth, falling
// linearly to silence at the edge of the player's range of lines, not played beyond it. The
// sound itself plays at the manager; the position only decides whether and how loud.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "game/audio/audio_manager.h"
#include "game/session/player_lines_range.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace Pelk::Audio {
class AudioObject;
}

namespace GameLogic::Audio {

class ProximityAudioManager : public Pelk::Audio::AudioManager {
 public:
  static void Register(engine::TypeRegistry& types);

  // The audio manager when it is a ProximityAudioManager, else nullptr.
  static ProximityAudioManager* proximityInstance(engine::World& world);

  // Both give nullptr, playing nothing, when there is no proximity manager, `position` is out
  // of range or `clip` is missing. This one plays into the music group when `isMusic`, else
  // the effects group.
  static Pelk::Audio::AudioObject* PlayInBackgroundWithProximity(engine::World& world, engine::AudioClip* clip,
                                                                 const engine::Vec3& position, bool loop, float volume,
                                                                 float duration, bool isMusic);
  static Pelk::Audio::AudioObject* PlayInBackgroundWithProximity(engine::World& world, engine::AudioClip* clip,
                                                                 const engine::Vec3& position,
                                                                 engine::AudioMixerGroup* mixer, bool loop,
                                                                 float volume, float duration);

  engine::Handle<GameLogic::Data::PlayerLinesRange> playerLinesRange;
};

}  // namespace GameLogic::Audio
