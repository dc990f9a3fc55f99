// The clip-animation component, the older and simpler kind of animation: a list of clips played
// one at a time by name, in game time (or real time, when told to count unscaled time), without
// states or transitions. With play automatically
// set, enabling it (or activating its object) plays the default clip from its start; disabling
// it stops playback where it is. A non-looping clip stops at its end, holding its last frame.
// Like the animator it moves on and writes its curves in its late update, and a clip list with
// faults (logged when the component is created) plays nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/core/component.h"

namespace engine {

class TypeRegistry;

class ClipAnimation : public Component {
 public:
  static void Register(TypeRegistry& types);

  const std::vector<AnimationClip>& Clips() const { return clips_; }
  // The clip Play() plays: the one the default clip names, else the first; nullptr when there
  // is none or the clips have faults.
  const AnimationClip* DefaultClip() const;
  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
  // Counts real time, so the clip plays on at time scale 0.
  bool UnscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Plays the default clip, or the clip of that name, from its start and writes its first
  // frame; a clip playing already goes on. False, with a warning, when there is no such clip.
  bool Play();
  bool Play(std::string_view clip);
  void Stop() { player_.Stop(); }
  bool IsPlaying() const { return player_.IsPlaying(); }
  bool IsPlaying(std::string_view clip) const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void LateUpdate() override;

 private:
  bool Play(int index);

  std::vector<AnimationClip> clips_;
  std::string defaultClip_;
  bool playAutomatically_ = true;
  bool unscaledTime_ = false;

  ClipPlayer player_;
};

}  // namespace engine
