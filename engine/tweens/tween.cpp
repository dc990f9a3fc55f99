/*
 * Applies changes made through a tween handle to the pooled record behind it. Every call looks the
 * record up anew by slot and generation, so a default or outdated handle falls through silently.
 */
#include "engine/tweens/tween.h"

#include <utility>

#include "engine/tweens/tween_record.h"
#include "engine/tweens/tweens.h"

namespace engine {

TweenRecord* Tween::Editable() const {
  if (!owner_) return nullptr;
  TweenRecord* record = owner_->Find(slot_, generation_);
  if (!record || record->killed || record->finished || record->target.IsMissing()) return nullptr;
  return record;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* record = Editable()) record->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord* record = Editable();
  if (!record || record->advanced) return *this;
  record->delay = seconds > 0.0f ? seconds : 0.0f;
  // Clearing started makes Tweens::Advance call ReadStart again once the delay is over.
  record->started = record->delay == 0.0f;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (TweenRecord* record = Editable()) record->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = Editable()) record->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill() {
  // Only marks the record; Tweens releases it when a tick next reaches it.
  if (TweenRecord* record = Editable()) record->killed = true;
}

bool Tween::IsActive() const { return Editable() != nullptr; }

}  // namespace engine
