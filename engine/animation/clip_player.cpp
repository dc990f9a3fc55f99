/*
 * Plays one clip at a time from a bound list, keeping its time, firing its events and writing its
 * curves. Bind resolves the targets of all clips once into flat arrays, so Sample looks up no
 * names. Start picks a clip and Advance moves it on, but neither writes curves: the owner calls
 * Sample afterwards. Start and Stop raise generation_, by which Advance and the owner notice that
 * an event replaced the clip in the middle of a step.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

bool Keyed(const Curve& curve) { return !curve.Keys().empty(); }

// Leaves `value` alone when the curve has no keys, so the caller's present component survives.
void Apply(const Curve& curve, float time, float& value) {
  if (Keyed(curve)) value = curve.Evaluate(time);
}

}  // namespace

// Keeps pointers to the host and the list rather than copies, so both must outlive the binding. A
// changed list needs a new Bind.
void ClipPlayer::Bind(Component& host, const std::vector<AnimationClip>& clips) {
  Unbind();
  host_ = &host;
  clips_ = &clips;
  SceneObject& root = host.Object();
  size_t events = 0;
  for (const AnimationClip& clip : clips) {
    // Tracks and events of all clips lie end to end, and these offsets mark where each clip
    // begins: clips with 2, 0 and 3 tracks give firstTrack_ 0, 2, 2.
    firstTrack_.push_back(bindings_.size());
    firstEvent_.push_back(events);
    events += clip.events.size();
    for (const AnimationTrack& track : clip.tracks) {
      // Added before the target is looked up, so a track without a target still takes its slot.
      // Otherwise the later tracks would no longer match bindings_[first + i] in Sample.
      Binding& binding = bindings_.emplace_back();
      if (Keyed(track.positionX) || Keyed(track.positionY) || Keyed(track.positionZ)) binding.channels |= kPosition;
      if (Keyed(track.scaleX) || Keyed(track.scaleY) || Keyed(track.scaleZ)) binding.channels |= kScale;
      if (Keyed(track.colorR) || Keyed(track.colorG) || Keyed(track.colorB) || Keyed(track.colorA))
        binding.channels |= kColor;
      auto warn = [&](const std::string& what) {
        root.World().Log().Warning(std::string(host.TypeName()) + ": clip \"" + clip.name + "\" animates " + what,
                                   root.Name());
      };
      Transform* target = track.target.empty() ? &root.GetTransform() : root.GetTransform().Find(track.target);
      if (!target) {
        warn("\"" + track.target + "\", which is not below " + root.Name());
        continue;
      }
      binding.object = target->Object();
      if (binding.channels & kColor) {
        binding.colored = target->Object().GetComponent<Colored>();
        if (binding.colored.IsMissing()) warn("the colour of " + target->Object().Name() + ", which has no renderer or text");
      }
    }
  }
  unheard_.assign(events, 0);
}

void ClipPlayer::Unbind() {
  // Raises the generation before the arrays are cleared, so an Advance that is firing the event
  // which led here returns without using them.
  Stop();
  host_ = nullptr;
  clips_ = nullptr;
  bindings_.clear();
  firstTrack_.clear();
  firstEvent_.clear();
  unheard_.clear();
}

int ClipPlayer::FindClip(std::string_view name) const {
  if (!clips_) return -1;
  for (size_t i = 0; i < clips_->size(); ++i)
    if ((*clips_)[i].name == name) return static_cast<int>(i);
  return -1;
}

// Needs a bound list and a valid index; neither is tested here.
void ClipPlayer::Start(int index, float normalizedTime) {
  const AnimationClip& clip = (*clips_)[index];
  clip_ = index;
  ++generation_;
  passEnded_ = false;
  // Lets the first Advance fire events at time 0 when starting from the beginning. After a jump to
  // 0.5 in a 2 second clip, an event at exactly 1 second does not fire.
  includeStart_ = normalizedTime <= 0.0f;
  if (clip.loop) {
    // The whole part counts finished passes and the rest is the place in the current one: 2.25 in
    // a looping 4 second clip gives passes_ 2 and time_ 1.
    const float passes = std::floor(std::max(normalizedTime, 0.0f));
    passes_ = static_cast<int>(passes);
    time_ = (std::max(normalizedTime, 0.0f) - passes) * clip.length;
  } else {
    passes_ = 0;
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * clip.length;
  }
}

void ClipPlayer::Stop() {
  clip_ = -1;
  time_ = 0.0f;
  passes_ = 0;
  passEnded_ = false;
  ++generation_;
}

float ClipPlayer::NormalizedTime() const {
  const AnimationClip* clip = Current();
  return clip ? static_cast<float>(passes_) + time_ / clip->length : 0.0f;
}

bool ClipPlayer::AtEnd() const {
  const AnimationClip* clip = Current();
  if (!clip) return false;
  // A looping clip's time wraps back below its length, so it goes by passEnded_, which holds until
  // the next Advance, Start or Stop.
  return clip->loop ? passEnded_ : time_ >= clip->length;
}

void ClipPlayer::Advance(float seconds) {
  if (clip_ < 0 || !(seconds > 0.0f)) return;
  const AnimationClip& clip = (*clips_)[clip_];
  const uint32_t generation = generation_;
  passEnded_ = false;
  float from = time_;
  bool inclusive = includeStart_;
  // Used up by one step. Later steps leave out their starting point, or an event where two steps
  // meet would fire twice.
  includeStart_ = false;
  if (!clip.loop) {
    if (time_ >= clip.length) return;
    // The time is set before the events fire, so a method that asks for the position sees the new
    // one.
    time_ = std::min(time_ + seconds, clip.length);
    FireEvents(from, time_, inclusive, generation);
    return;
  }
  // One round per pass crossed, so every pass fires its events.
  float remaining = seconds;
  // With length 1, time 0.75 and a step of 1.5, the first round fires events after 0.75 up to 1,
  // the second those from 0 to 1, and the third those from 0 to 0.25. time_ ends at 0.25 and
  // passes_ has grown by 2.
  for (;;) {
    const float to = from + remaining;
    if (to < clip.length) {
      time_ = to;
      FireEvents(from, to, inclusive, generation);
      return;
    }
    time_ = clip.length;
    // Returns before passes_ and time_ are changed, as they may belong to a clip that an event has
    // just started.
    if (!FireEvents(from, clip.length, inclusive, generation)) return;
    // Landing exactly on the end leaves 0, and the next round fires the events at time 0 of the
    // new pass. The following Advance excludes that point, so they do not fire again.
    remaining = to - clip.length;
    ++passes_;
    time_ = 0.0f;
    passEnded_ = true;
    from = 0.0f;
    inclusive = true;
  }
}

// Fires the events after `from` up to and including `to`, and those at `from` too when inclusive.
// False tells Advance to drop the rest of the step.
bool ClipPlayer::FireEvents(float from, float to, bool inclusive, uint32_t generation) {
  const AnimationClip& clip = (*clips_)[clip_];
  const size_t first = firstEvent_[clip_];
  for (size_t i = 0; i < clip.events.size(); ++i) {
    const AnimationEvent& event = clip.events[i];
    if (event.time < from || (event.time == from && !inclusive)) continue;
    if (event.time > to) break;
    Dispatch(event, first + i);
    // The generation is tested first because an event that unbinds the player leaves host_ null.
    if (generation_ != generation || !host_->IsActiveAndEnabled()) return false;
  }
  return true;
}

void ClipPlayer::Dispatch(const AnimationEvent& event, size_t flatIndex) {
  SceneObject& object = host_->Object();
  bool received = false;
  // By index: a receiver may add components to the object.
  const auto& components = object.Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& receiver = *components[i];
    if (receiver.IsDestroyed()) continue;
    const TypeInfo* type = receiver.Type();
    const MethodInfo* method = type ? type->FindMethod(event.method) : nullptr;
    // A method that takes an argument does not count as a receiver, so the warning below can still
    // come.
    if (!method || method->argType != MethodArgType::None) continue;
    received = true;
    object.World().Guarded(receiver, event.method.c_str(), [&] { method->call(receiver, MethodArg()); });
  }
  // Warns once per event until the next Bind, or a looping clip would repeat it every pass. The
  // index runs across all clips, so events at the same place in two clips have separate flags.
  if (!received && !unheard_[flatIndex]) {
    unheard_[flatIndex] = 1;
    object.World().Log().Warning(std::string(host_->TypeName()) + ": no component of " + object.Name() +
                                     " has a method " + event.method + " without argument for the event of clip \"" +
                                     Current()->name + "\"",
                                 object.Name());
  }
}

void ClipPlayer::Sample() const {
  const AnimationClip* clip = Current();
  if (!clip) return;
  const size_t first = firstTrack_[clip_];
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const Binding& binding = bindings_[first + i];
    SceneObject* object = binding.object.Lock();
    if (!object) continue;
    const AnimationTrack& track = clip->tracks[i];
    Transform& transform = object->GetTransform();
    if (binding.channels & kPosition) {
      // Starts from the present position, since one keyed axis marks the whole group: with keys on
      // x alone, y and z are written back as they were. Scale and colour work the same way.
      Vec3 p = transform.LocalPosition();
      Apply(track.positionX, time_, p.x);
      Apply(track.positionY, time_, p.y);
      Apply(track.positionZ, time_, p.z);
      transform.SetLocalPosition(p);
    }
    if (binding.channels & kScale) {
      Vec3 s = transform.LocalScale();
      Apply(track.scaleX, time_, s.x);
      Apply(track.scaleY, time_, s.y);
      Apply(track.scaleZ, time_, s.z);
      transform.SetLocalScale(s);
    }
    if (binding.channels & kColor) {
      if (Colored* colored = binding.colored.Lock()) {
        Color c = colored->Color();
        Apply(track.colorR, time_, c.r);
        Apply(track.colorG, time_, c.g);
        Apply(track.colorB, time_, c.b);
        Apply(track.colorA, time_, c.a);
        colored->SetColor(c);
      }
    }
  }
}

}  // namespace engine
