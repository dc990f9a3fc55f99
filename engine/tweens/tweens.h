// The running tweens of one world: timed changes of a scene object's position or scale, or
// of any float through a setter, in game time (they stand still at time scale 0) unless told
// to count real time.
//
// Each tween is keyed by the target object it was created on. It reads its start value when
// it starts (at creation, or when its delay ends) and counts game time from the frame after
// the one it was created in, so one made in an update, in a completion callback or between
// frames ends after exactly its duration. Tweens run in creation order: when two change the
// same value, the newer one writes last. Storage is pooled, so ticking does not allocate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/tweens/tween.h"

namespace engine {

class World;
class SceneObject;
struct TweenRecord;
enum class TweenKind : uint8_t;

class Tweens {
 public:
  explicit Tweens(World& world);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // World position to `end`.
  Tween Move(SceneObject& target, const Vec3& end, float duration);
  Tween LocalMove(SceneObject& target, const Vec3& end, float duration);
  // World Y only; X and Z stay free for other changes.
  Tween MoveY(SceneObject& target, float endY, float duration);
  // Local scale to `end`.
  Tween Scale(SceneObject& target, const Vec3& end, float duration);
  // Hops to the world position `end`: the position runs along the straight line from the
  // start to `end`, and `jumps` (at least 1) equal arcs of `height` rise above it.
  Tween Jump(SceneObject& target, const Vec3& end, float height, int jumps, float duration);
  // Shakes the local position along `punch` and back to where it started: `vibrato`
  // oscillations per second (at least one in all), each swinging back past the start by
  // `elasticity` (0..1) of its outward reach, fading out by the end.
  Tween PunchPosition(SceneObject& target, const Vec3& punch, float duration, int vibrato, float elasticity);
  // As PunchPosition, on the local scale.
  Tween PunchScale(SceneObject& target, const Vec3& punch, float duration, int vibrato, float elasticity);
  // Calls `setter` every frame with a value going from `from` to `to` (a volume fade, say).
  // Keyed by `target` like the others: killed with it, and ended when it is destroyed.
  Tween Float(SceneObject& target, float from, float to, float duration, std::function<void(float)> setter);

  // Stops every tween keyed by `target` (not its children's) where it is, without completing
  // them: no callback runs and the values stay as they are.
  void Kill(const SceneObject& target);

  // Advances every tween by the frame's game-time (or real-time) step; called once per frame by
  // the world.
  void Tick();

 private:
  friend class Tween;
  struct Created {
    Tween tween;
    TweenRecord& record;
  };
  TweenRecord* Find(uint32_t slot, uint32_t generation) const;
  // A fresh running record for `target` with its start value read.
  Created Create(SceneObject& target, TweenKind kind, float duration);
  Tween Punch(SceneObject& target, TweenKind kind, const Vec3& punch, float duration, int vibrato, float elasticity);
  // False when the tween has ended (completed, killed, target gone, or failed).
  bool Advance(TweenRecord& record, float step, uint64_t frame);
  void Release(uint32_t slot);

  World& world_;
  std::vector<std::unique_ptr<TweenRecord>> records_;  // boxed: records stay put while callbacks add more
  std::vector<uint32_t> order_;  // running records in creation order
  std::vector<uint32_t> free_;
};

}  // namespace engine
