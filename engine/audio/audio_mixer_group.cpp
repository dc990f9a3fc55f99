/*
 * Converts decibels to linear gain and multiplies gains up to the master: -20 dB under -20 dB
 * gives 0.01.
 */
#include "engine/audio/audio_mixer_group.h"

#include <cmath>

namespace engine {

float DecibelsToLinear(float decibels) {
  if (decibels <= kSilenceDecibels) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::HeardLevel() const {
  float level = 1.0f;
  for (const AudioMixerGroup* g = this; g; g = g->parent_) level *= g->Level();
  return level;
}

}  // namespace engine
