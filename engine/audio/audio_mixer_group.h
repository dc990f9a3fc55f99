// One group of a mixer: a level in decibels, set through the mixer's exposed parameters, and
// the parent group its output is routed into. What a source sends into a group is heard at the
// product of the linear levels of the group and of every group above it.
#pragma once

#include <string>
#include <utility>

#include "engine/core/life.h"

namespace engine {

// Levels at or below this are silence.
inline constexpr float kSilenceDecibels = -80.0f;

// 10^(dB/20), and 0 at or below kSilenceDecibels.
float DecibelsToLinear(float decibels);

class AudioMixerGroup final : public Trackable {
 public:
  AudioMixerGroup(std::string name, AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}

  const std::string& Name() const { return name_; }
  // The group this one is routed into; nullptr for the master group.
  AudioMixerGroup* Parent() const { return parent_; }

  float Decibels() const { return decibels_; }
  // This group's own linear level.
  float Level() const { return DecibelsToLinear(decibels_); }
  // The linear level of this group times that of every group above it.
  float HeardLevel() const;

 private:
  friend class AudioMixer;
  std::string name_;
  AudioMixerGroup* parent_;
  float decibels_ = 0.0f;
};

}  // namespace engine
