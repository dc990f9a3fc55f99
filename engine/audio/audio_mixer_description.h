// What a mixer is made of, as content describes it: its groups, each routed into a parent
// (the first group is the master and has none), and the exposed parameters, each setting the
// level of one group in decibels. The names are content data; code refers to them only by name.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioMixerGroupDescription {
  std::string name;
  std::string parent;  // empty for the master group only
};

struct AudioMixerParameterDescription {
  std::string name;
  std::string group;  // the group whose level this parameter sets
};

struct AudioMixerDescription {
  std::vector<AudioMixerGroupDescription> groups;
  std::vector<AudioMixerParameterDescription> parameters;
};

}  // namespace engine
