// A mixer: a tree of groups under one master, and exposed float parameters, each the level in
// decibels of one group. Game code sets levels only through the parameters, by name; like the
// usual engines, an unknown name is not an error but a false result.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_description.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/content/asset.h"

namespace engine {

class AudioMixerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioMixer final : public Asset {
 public:
  // Throws AudioMixerError naming the first fault of the description. Every level starts at 0 dB.
  explicit AudioMixer(const AudioMixerDescription& description);

  AudioMixerGroup& Master() const { return *groups_.front(); }
  // The group of that name, or nullptr.
  AudioMixerGroup* FindGroup(std::string_view name) const;
  // In description order, the master first.
  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

  // Sets the exposed parameter `name` to `decibels`; false when no parameter has that name.
  bool SetFloat(std::string_view name, float decibels);
  // Reads the exposed parameter `name` into `decibels`; false (and `decibels` untouched) when
  // no parameter has that name.
  bool GetFloat(std::string_view name, float& decibels) const;

 private:
  struct Parameter {
    std::string name;
    AudioMixerGroup* group;
  };
  const Parameter* FindParameter(std::string_view name) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
