// A sound entry for sounds placed along the track: played through the proximity manager, so
// it is heard only within the player's range, the softer the farther from the camera point.
#pragma once

#include "engine/math/math.h"
#include "game/audio/sound_entry.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace GameLogic::Audio {

class ProximitySoundEntry : public Pelk::Audio::SoundEntry {
 public:
  static void Register(engine::TypeRegistry& types);

  using SoundEntry::Play;
  // A random clip, as SoundEntry::Play, heard as if from `playPosition`; nullptr when nothing
  // plays (no clip, out of range, or no proximity manager).
  Pelk::Audio::AudioObject* Play(engine::World& world, const engine::Vec3& playPosition) const;
};

}  // namespace GameLogic::Audio
