/*
 * Builds a mixer's group tree from its description and maps exposed parameter names to group
 * levels. The constructor checks and adds each entry in order, looking names up among those
 * already added, so the first fault throws. SetFloat and GetFloat then reach a group's level
 * through its parameter.
 */
#include "engine/audio/audio_mixer.h"

namespace engine {

namespace {

std::string Quoted(std::string_view name) {
  std::string quoted(1, '\'');
  quoted.append(name);
  quoted.push_back('\'');
  return quoted;
}

}  // namespace

AudioMixer::AudioMixer(const AudioMixerDescription& description) {
  if (description.groups.empty()) throw AudioMixerError("a mixer needs at least its master group");
  for (const AudioMixerGroupDescription& g : description.groups) {
    const std::string where = "group " + Quoted(g.name);
    if (g.name.empty()) throw AudioMixerError("a group has no name");
    if (FindGroup(g.name)) throw AudioMixerError(where + " is defined twice");
    AudioMixerGroup* parent = nullptr;
    // True only for the first entry, since each pass either adds a group or throws.
    if (groups_.empty()) {
      if (!g.parent.empty())
        throw AudioMixerError(where + " comes first, so it is the master, and cannot have the parent " +
                              Quoted(g.parent));
    } else {
      if (g.parent.empty()) throw AudioMixerError(where + " has no parent; only the first group is the master");
      // Only groups already built are found, so a group cannot be its own parent or sit above
      // itself, and every walk up the parents ends at the master.
      parent = FindGroup(g.parent);
      if (!parent)
        throw AudioMixerError(where + ": its parent " + Quoted(g.parent) + " is not a group defined before it");
    }
    // Each group has its own allocation, so the raw parent and parameter pointers stay valid when
    // the vector grows.
    groups_.push_back(std::make_unique<AudioMixerGroup>(g.name, parent));
  }
  for (const AudioMixerParameterDescription& p : description.parameters) {
    const std::string where = "parameter " + Quoted(p.name);
    if (p.name.empty()) throw AudioMixerError("a parameter has no name");
    if (FindParameter(p.name)) throw AudioMixerError(where + " is defined twice");
    AudioMixerGroup* group = FindGroup(p.group);
    if (!group) throw AudioMixerError(where + ": no group named " + Quoted(p.group));
    // One parameter per group keeps two names from overwriting the same level.
    for (const Parameter& other : parameters_)
      if (other.group == group)
        throw AudioMixerError(where + ": group " + Quoted(p.group) + " is already set by parameter " +
                              Quoted(other.name));
    parameters_.push_back({p.name, group});
  }
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->Name() == name) return g.get();
  return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  // Stored as given, without clamping; the new level counts from the next time HeardLevel is
  // computed.
  p->group->decibels_ = decibels;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  decibels = p->group->decibels_;
  return true;
}

}  // namespace engine
