#include "engine/tweens/tween_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

Vec3 Lerp(const Vec3& a, const Vec3& b, float p) { return a + (b - a) * p; }
float Lerp(float a, float b, float p) { return a + (b - a) * p; }

// Height factor of `jumps` equal parabolic arcs over the path: 1 at the top of each arc,
// 0 at the start, between arcs and at the end.
float JumpArc(float p, int jumps) {
  const float u = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps);
  const float f = u - std::floor(u);
  return 4.0f * f * (1.0f - f);
}

// Fraction of the punch vector at progress `p`: a sine swinging out along the punch and back
// past the start by `elasticity` of each swing, fading linearly to rest at the end.
float PunchFactor(float p, float oscillations, float elasticity) {
  const float q = std::clamp(p, 0.0f, 1.0f);
  const float wave = std::sin(2.0f * std::numbers::pi_v<float> * oscillations * q);
  const float swing = wave >= 0.0f ? wave : wave * elasticity;
  return swing * (1.0f - q);
}

}  // namespace

void TweenRecord::ReadStart() {
  const Transform& t = target->GetTransform();
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::MoveY:
    case TweenKind::Jump:
      start = t.Position();
      break;
    case TweenKind::LocalMove:
    case TweenKind::PunchPosition:
      start = t.LocalPosition();
      break;
    case TweenKind::Scale:
    case TweenKind::PunchScale:
      start = t.LocalScale();
      break;
    case TweenKind::Float:
      break;  // its start is given
  }
}

void TweenRecord::Apply(float p, bool atEnd) {
  if (kind == TweenKind::Float) {
    setter(atEnd ? end.x : Lerp(start.x, end.x, p));
    return;
  }
  Transform& t = target->GetTransform();
  switch (kind) {
    case TweenKind::Move:
      t.SetPosition(atEnd ? end : Lerp(start, end, p));
      break;
    case TweenKind::LocalMove:
      t.SetLocalPosition(atEnd ? end : Lerp(start, end, p));
      break;
    case TweenKind::MoveY: {
      // X and Z are read anew each frame, so other changes to them go on.
      Vec3 position = t.Position();
      position.y = atEnd ? end.y : Lerp(start.y, end.y, p);
      t.SetPosition(position);
      break;
    }
    case TweenKind::Scale:
      t.SetLocalScale(atEnd ? end : Lerp(start, end, p));
      break;
    case TweenKind::Jump: {
      if (atEnd) {
        t.SetPosition(end);
        break;
      }
      Vec3 position = Lerp(start, end, p);
      position.y += height * JumpArc(p, jumps);
      t.SetPosition(position);
      break;
    }
    case TweenKind::PunchPosition:
      t.SetLocalPosition(atEnd ? start : start + end * PunchFactor(p, oscillations, elasticity));
      break;
    case TweenKind::PunchScale:
      t.SetLocalScale(atEnd ? start : start + end * PunchFactor(p, oscillations, elasticity));
      break;
    case TweenKind::Float:
      break;  // handled above: no transform involved
  }
}

}  // namespace engine
