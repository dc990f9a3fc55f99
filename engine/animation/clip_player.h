// Playback of one clip at a time out of a list of clips, shared by Animator and ClipAnimation:
// the time within the clip and its passes, the events passed on the way, and the curves
// written to the objects they are bound to. Binding resolves every track's target once;
// starting, advancing and sampling then allocate nothing.
//
// Events fire once per pass when playback passes their time: the first advance of a clip
// started from its beginning includes the very start, later advances include the time reached
// but not the one they leave from. A loop's end and its next start both fire in the advance
// that wraps. Starting at a later time skips the events before and at it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/colored.h"

namespace engine {

class ClipPlayer {
 public:
  // Resolves the tracks of `clips` (checked with CheckClips) below `host`'s object, warning
  // in the log about targets that are missing; stops playback. `clips` must stay in place
  // until the next Bind or Unbind.
  void Bind(Component& host, const std::vector<AnimationClip>& clips);
  void Unbind();
  bool IsBound() const { return clips_ != nullptr; }
  // Index of the clip of that name, or -1.
  int FindClip(std::string_view name) const;

  // Starts clip `index` at `normalizedTime`: passes and the fraction of one for a looping
  // clip, clamped to 0..1 otherwise.
  void Start(int index, float normalizedTime);
  void Stop();

  bool IsPlaying() const { return clip_ >= 0; }
  int ClipIndex() const { return clip_; }
  // The clip playing, or nullptr.
  const AnimationClip* Current() const { return clip_ >= 0 ? &(*clips_)[clip_] : nullptr; }
  // Passes played and the fraction of the current one; a non-looping clip holds at 1.
  float NormalizedTime() const;
  // True when a non-looping clip stands at its end, or a looping one ended a pass in the last
  // advance.
  bool AtEnd() const;
  // Changes with every Start and Stop, so callers notice that an event took over playback.
  uint32_t Generation() const { return generation_; }

  // Moves playback on by `seconds` (ignored unless above 0), calling the events passed. Stops
  // early when an event starts or stops playback, or disables or deactivates the host.
  void Advance(float seconds);
  // Writes the curves of the playing clip at the current time to their targets.
  void Sample() const;

 private:
  enum Channel : uint8_t { kPosition = 1, kScale = 2, kColor = 4 };
  struct Binding {
    Handle<SceneObject> object;
    Handle<Colored> colored;
    uint8_t channels = 0;
  };

  // Fires the events of the current clip in [from, to], or (from, to] unless `inclusive`;
  // false when an event took over.
  bool FireEvents(float from, float to, bool inclusive, uint32_t generation);
  void Dispatch(const AnimationEvent& event, size_t flatIndex);

  Component* host_ = nullptr;
  const std::vector<AnimationClip>* clips_ = nullptr;
  std::vector<Binding> bindings_;   // every clip's tracks, clip after clip
  std::vector<size_t> firstTrack_;  // per clip, its first entry in bindings_
  std::vector<size_t> firstEvent_;  // per clip, its first entry in unheard_
  std::vector<uint8_t> unheard_;    // per event: a warning that nothing receives it was logged

  int clip_ = -1;
  float time_ = 0.0f;  // seconds into the current pass
  int passes_ = 0;     // passes completed (looping clips)
  bool includeStart_ = false;
  bool passEnded_ = false;
  uint32_t generation_ = 0;
};

}  // namespace engine
