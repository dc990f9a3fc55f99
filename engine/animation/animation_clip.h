// A clip: keyframed curves on the local position, local scale and colour of objects at or
// below the animated object, over a length in seconds, played once or looping, with events
// that call a designer method at set times. Animator states and the clips of a ClipAnimation
// are both clips; both are designer data.
#pragma once

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/curve.h"

namespace engine {

class TypeRegistry;

// The curves of one target, over seconds into the clip. A channel whose curve has no keys is
// left as it is.
struct AnimationTrack {
  std::string target;  // names below the animated object ("Body/Face"); empty: the object itself
  Curve positionX, positionY, positionZ;  // local position
  Curve scaleX, scaleY, scaleZ;           // local scale
  Curve colorR, colorG, colorB, colorA;   // colour of the target's renderer or text

  static void Register(TypeRegistry& types);
};

// When playback passes `time`, every component of the animated object whose type has a
// registered method `method` without argument gets it called.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string method;

  static void Register(TypeRegistry& types);
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds of one pass
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in time order

  // Registers the clip with its tracks and events.
  static void Register(TypeRegistry& types);
};

// Appends the faults of a list of clips, located by JSON paths below `at` (such as
// "/fields/states"): a missing or repeated name, a length not above 0, an event outside its
// clip, out of time order or without a method. `file` is left empty for the caller.
void CheckClips(const std::vector<AnimationClip>& clips, const std::string& at, std::vector<ContentError>& problems);

}  // namespace engine
