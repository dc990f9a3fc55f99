/*
 * Plays a designer's clips by name, one at a time, through a ClipPlayer. Creation checks the list
 * and binds the player only if there is no fault; while it is unbound, the name lookups find
 * nothing and the public Play methods warn and return false. Those methods find an index and pass
 * it to the private Play, which starts the clip and writes its first frame. LateUpdate then
 * carries it on.
 */
#include "engine/animation/clip_animation.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

void ClipAnimation::Register(TypeRegistry& types) {
  types.Add<ClipAnimation>("ClipAnimation", "Engine.Animation")
      .Field("clips", &ClipAnimation::clips_, "the clips it can play, by name")
      .Field("defaultClip", &ClipAnimation::defaultClip_, "the clip Play() plays; empty: the first")
      .Field("playAutomatically", &ClipAnimation::playAutomatically_, "plays the default clip whenever it is enabled")
      .Field("unscaledTime", &ClipAnimation::unscaledTime_, "counts real time: plays on while the game is paused");
}

void ClipAnimation::OnCreated() {
  std::vector<ContentError> problems;
  CheckClips(clips_, "/clips", problems);
  bool known = defaultClip_.empty();
  for (const AnimationClip& clip : clips_) known = known || clip.name == defaultClip_;
  if (!known) problems.push_back({"", "/defaultClip", "there is no clip named \"" + defaultClip_ + "\""});
  for (const ContentError& problem : problems)
    World().Log().Error("ClipAnimation on " + Object().Name() + ": " + problem.path + ": " + problem.reason,
                        Object().Name());
  // The player keeps a pointer to clips_ and indexes its bindings by clip and track, so the list
  // must keep its size and order while bound.
  if (problems.empty()) player_.Bind(*this, clips_);
}

void ClipAnimation::OnEnabled() {
  // Tests DefaultClip first so that enabling a component without clips stays quiet, where Play()
  // would warn.
  if (playAutomatically_ && DefaultClip()) Play();
}

void ClipAnimation::OnDisabled() { Stop(); }

const AnimationClip* ClipAnimation::DefaultClip() const {
  if (!player_.IsBound() || clips_.empty()) return nullptr;
  // The player is bound only after OnCreated has found this name in the list, so the lookup gives
  // a valid index.
  const int index = defaultClip_.empty() ? 0 : player_.FindClip(defaultClip_);
  return &clips_[index];
}

bool ClipAnimation::Play() {
  const AnimationClip* clip = DefaultClip();
  if (!clip) {
    World().Log().Warning("ClipAnimation.Play(): no clip to play", Object().Name());
    return false;
  }
  // DefaultClip points into clips_, so the pointer difference is the clip's index.
  return Play(static_cast<int>(clip - clips_.data()));
}

bool ClipAnimation::Play(std::string_view clip) {
  const int index = player_.FindClip(clip);
  if (index < 0) {
    World().Log().Warning("ClipAnimation.Play(\"" + std::string(clip) + "\"): no clip of that name", Object().Name());
    return false;
  }
  return Play(index);
}

bool ClipAnimation::Play(int index) {
  // Lets code call Play every frame without holding the clip at its start. A clip that has ended
  // was stopped by LateUpdate and starts afresh.
  if (player_.ClipIndex() == index) return true;
  player_.Start(index, 0.0f);
  player_.Sample();
  return true;
}

bool ClipAnimation::IsPlaying(std::string_view clip) const {
  const AnimationClip* current = player_.Current();
  return current && current->name == clip;
}

void ClipAnimation::LateUpdate() {
  const float step = unscaledTime_ ? World().Time().UnscaledDeltaTime() : World().Time().DeltaTime();
  if (!player_.IsPlaying() || !(step > 0.0f)) return;
  const uint32_t generation = player_.Generation();
  player_.Advance(step);
  // An event that started or stopped a clip, or disabled the component, ends the step here, so the
  // replaced clip is neither sampled nor stopped.
  if (player_.Generation() != generation || !IsActiveAndEnabled()) return;
  player_.Sample();
  // Must follow Sample: Stop leaves no current clip, and the last frame has to be written before
  // that.
  if (player_.AtEnd() && !player_.Current()->loop) player_.Stop();
}

}  // namespace engine
