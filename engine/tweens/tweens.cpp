#include "engine/tweens/tweens.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "engine/tweens/tween_record.h"

namespace engine {

namespace {

// Frame steps that add up to the duration land on the end despite float rounding.
constexpr double kEndTolerance = 1e-6;
// Records made by the first tween; later growth doubles them.
constexpr size_t kFirstRecords = 8;

// A tween callback that throws is reported like a throwing hook; the frame goes on.
template <class F>
bool Reported(World& world, const TweenRecord& record, const char* what, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    const SceneObject* target = record.target.Lock();
    world.Log().Error(std::string("Tween ") + what + ": " + e.what(), target ? target->Name() : std::string());
    return false;
  }
}

}  // namespace

Tweens::Tweens(World& world) : world_(world) {}

Tweens::~Tweens() = default;

Tween Tweens::Move(SceneObject& target, const Vec3& end, float duration) {
  Created c = Create(target, TweenKind::Move, duration);
  c.record.end = end;
  return c.tween;
}

Tween Tweens::LocalMove(SceneObject& target, const Vec3& end, float duration) {
  Created c = Create(target, TweenKind::LocalMove, duration);
  c.record.end = end;
  return c.tween;
}

Tween Tweens::MoveY(SceneObject& target, float endY, float duration) {
  Created c = Create(target, TweenKind::MoveY, duration);
  c.record.end = Vec3(0.0f, endY, 0.0f);
  return c.tween;
}

Tween Tweens::Scale(SceneObject& target, const Vec3& end, float duration) {
  Created c = Create(target, TweenKind::Scale, duration);
  c.record.end = end;
  return c.tween;
}

Tween Tweens::Jump(SceneObject& target, const Vec3& end, float height, int jumps, float duration) {
  Created c = Create(target, TweenKind::Jump, duration);
  c.record.end = end;
  c.record.height = height;
  c.record.jumps = std::max(jumps, 1);
  return c.tween;
}

Tween Tweens::PunchPosition(SceneObject& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
  return Punch(target, TweenKind::PunchPosition, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(SceneObject& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
  return Punch(target, TweenKind::PunchScale, punch, duration, vibrato, elasticity);
}

Tween Tweens::Punch(SceneObject& target, TweenKind kind, const Vec3& punch, float duration, int vibrato,
                    float elasticity) {
  Created c = Create(target, kind, duration);
  c.record.end = punch;
  c.record.oscillations = std::max(1.0f, static_cast<float>(vibrato) * c.record.duration);
  c.record.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return c.tween;
}

Tween Tweens::Float(SceneObject& target, float from, float to, float duration, std::function<void(float)> setter) {
  Created c = Create(target, TweenKind::Float, duration);
  c.record.start = Vec3(from, 0.0f, 0.0f);
  c.record.end = Vec3(to, 0.0f, 0.0f);
  c.record.setter = std::move(setter);
  return c.tween;
}

void Tweens::Kill(const SceneObject& target) {
  for (const auto& record : records_)
    if (record->inUse && record->target == &target) record->killed = true;
}

Tweens::Created Tweens::Create(SceneObject& target, TweenKind kind, float duration) {
  if (free_.empty()) {
    // Doubled at once: a later race that runs a few more tweens at a time than any before
    // finds records waiting. Enough room for every list to grow during a tick without
    // allocating: the order list can hold a finished record's old entry and its reuse at once.
    const size_t more = std::max<size_t>(records_.size(), kFirstRecords);
    records_.reserve(records_.size() + more);
    free_.reserve(records_.size() + more);
    for (size_t i = 0; i < more; ++i) {
      // Taken from the back: the lowest new slot first.
      free_.push_back(static_cast<uint32_t>(records_.size() + more - 1 - i));
    }
    for (size_t i = 0; i < more; ++i) records_.push_back(std::make_unique<TweenRecord>());
    order_.reserve(2 * records_.size());
  }
  const uint32_t slot = free_.back();
  free_.pop_back();
  TweenRecord& r = *records_[slot];
  r.target = Handle<SceneObject>(target);
  r.kind = kind;
  r.ease = Ease::OutQuad;
  r.inUse = true;
  r.started = true;
  r.advanced = false;
  r.killed = false;
  r.finished = false;
  r.bornFrame = world_.Time().FrameCount();
  r.duration = duration > 0.0f ? duration : 0.0f;  // negative or NaN: ends at its first frame
  r.delay = 0.0f;
  r.elapsed = 0.0;
  r.ReadStart();
  order_.push_back(slot);
  return Created{Tween(*this, slot, r.generation), r};
}

TweenRecord* Tweens::Find(uint32_t slot, uint32_t generation) const {
  if (slot >= records_.size()) return nullptr;
  TweenRecord* record = records_[slot].get();
  return record->inUse && record->generation == generation ? record : nullptr;
}

void Tweens::Tick() {
  const float step = world_.Time().DeltaTime();
  const float realStep = world_.Time().UnscaledDeltaTime();
  const uint64_t frame = world_.Time().FrameCount();
  // Index loop with in-place compaction: callbacks may append new tweens while it runs.
  size_t kept = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t slot = order_[i];
    TweenRecord& record = *records_[slot];
    if (Advance(record, record.unscaled ? realStep : step, frame)) order_[kept++] = slot;
    else Release(slot);
  }
  order_.resize(kept);
}

bool Tweens::Advance(TweenRecord& r, float step, uint64_t frame) {
  if (r.killed || r.target.IsMissing()) return false;
  if (r.bornFrame == frame || step <= 0.0f) return true;
  r.advanced = true;
  if (r.started) {
    r.elapsed += step;
  } else {
    r.delay -= step;
    if (r.delay > kEndTolerance) return true;
    r.started = true;
    r.ReadStart();
    r.elapsed = std::max(0.0, -static_cast<double>(r.delay));
  }
  const bool atEnd = r.elapsed >= r.duration - kEndTolerance;
  const float p = atEnd ? 1.0f : Eased(r.ease, static_cast<float>(r.elapsed / r.duration));
  if (!Reported(world_, r, "update", [&] { r.Apply(p, atEnd); })) return false;
  // A setter may have killed its own tween or destroyed its target at once.
  if (r.killed || r.target.IsMissing()) return false;
  if (!atEnd) return true;
  r.finished = true;
  if (r.onComplete) Reported(world_, r, "completion", [&] { r.onComplete(); });
  return false;
}

void Tweens::Release(uint32_t slot) {
  TweenRecord& r = *records_[slot];
  r.inUse = false;
  ++r.generation;
  r.target.Reset();
  r.setter = nullptr;
  r.onComplete = nullptr;
  free_.push_back(slot);
}

}  // namespace engine
