/*
 * Describes clips, tracks and events to the type registry, and checks a list of clips before
 * anything plays it. Registration ties each field name to a member; CheckClips looks at values
 * already filled in and appends what it finds instead of stopping at the first fault.
 * AnimatorController and ClipAnimation both run this check and play nothing when it adds a fault,
 * so ClipPlayer can count on finite lengths above 0, unique names and sorted events.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>
#include <sstream>

#include "engine/content/type_builder.h"

namespace engine {
namespace {

// Streams with the default six significant digits, so 1.5 reads "1.5" in a message where
// std::to_string would give "1.500000".
std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void AnimationTrack::Register(TypeRegistry& types) {
  types.Add<AnimationTrack>("AnimationTrack", "Engine.Animation")
      .Field("target", &AnimationTrack::target, "names of the animated object's descendant (\"Body/Face\"); empty: the object")
      .Field("positionX", &AnimationTrack::positionX, "local position x")
      .Field("positionY", &AnimationTrack::positionY, "local position y")
      .Field("positionZ", &AnimationTrack::positionZ, "local position z")
      .Field("scaleX", &AnimationTrack::scaleX, "local scale x")
      .Field("scaleY", &AnimationTrack::scaleY, "local scale y")
      .Field("scaleZ", &AnimationTrack::scaleZ, "local scale z")
      .Field("colorR", &AnimationTrack::colorR, "red of the target's renderer or text")
      .Field("colorG", &AnimationTrack::colorG, "green of the target's renderer or text")
      .Field("colorB", &AnimationTrack::colorB, "blue of the target's renderer or text")
      .Field("colorA", &AnimationTrack::colorA, "alpha of the target's renderer or text");
}

void AnimationEvent::Register(TypeRegistry& types) {
  types.Add<AnimationEvent>("AnimationEvent", "Engine.Animation")
      .Field("time", &AnimationEvent::time, "seconds into the clip")
      .Field("method", &AnimationEvent::method, "registered method without argument, called on the animated object's components");
}

void AnimationClip::Register(TypeRegistry& types) {
  AnimationTrack::Register(types);
  AnimationEvent::Register(types);
  types.Add<AnimationClip>("AnimationClip", "Engine.Animation")
      .Field("name", &AnimationClip::name, "the name code and transitions play it by")
      .Field("length", &AnimationClip::length, "seconds of one pass")
      .Field("loop", &AnimationClip::loop, "starts again at the end instead of holding the last frame")
      .Field("tracks", &AnimationClip::tracks, "the animated targets and their curves")
      .Field("events", &AnimationClip::events, "methods called at set times, in time order");
}

void CheckClips(const std::vector<AnimationClip>& clips, const std::string& at, std::vector<ContentError>& problems) {
  for (size_t i = 0; i < clips.size(); ++i) {
    const AnimationClip& clip = clips[i];
    const std::string here = at + "/" + std::to_string(i);
    if (clip.name.empty()) problems.push_back({"", here + "/name", "a clip needs a name"});
    // Compares with earlier clips only, so the first holder of a name is not reported: three clips
    // named "Run" give one fault at index 1 and two at index 2.
    for (size_t j = 0; j < i; ++j)
      if (!clip.name.empty() && clips[j].name == clip.name)
        problems.push_back({"", here + "/name", "clip " + std::to_string(j) + " is named \"" + clip.name + "\" already"});
    // The negated comparison also catches NaN, while infinity needs the second test. With a length
    // of 0, ClipPlayer::Advance would never finish a looping pass. The events are skipped because
    // their range is measured against this length.
    if (!(clip.length > 0.0f) || !std::isfinite(clip.length)) {
      problems.push_back({"", here + "/length", "the length must be above 0 seconds"});
      continue;
    }
    for (size_t e = 0; e < clip.events.size(); ++e) {
      const AnimationEvent& event = clip.events[e];
      const std::string eventAt = here + "/events/" + std::to_string(e);
      if (event.method.empty()) problems.push_back({"", eventAt + "/method", "an event needs a method"});
      // Both ends count: in a 2 second clip, events at 0 and 2 are accepted and 2.1 is not. Equal
      // times pass the order test. FireEvents stops at the first event beyond its span, so one
      // listed too late could be missed.
      if (!(event.time >= 0.0f && event.time <= clip.length))
        problems.push_back({"", eventAt + "/time", "the time must lie within the clip, 0 to " + Number(clip.length) + " seconds"});
      else if (e > 0 && event.time < clip.events[e - 1].time)
        problems.push_back({"", eventAt + "/time", "events must be listed in time order"});
    }
  }
}

}  // namespace engine
