#include "game/players/ai/forward_raycaster_ai.h"

#include <algorithm>
#include <typeinfo>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/random/random.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/ai/clock.h"
#include "game/players/jumping/jumpable.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "game/track/obstacles/obstacle_identity_safe_unsafe_puncher.h"
#include "game/track/obstacles/obstacle_safe_switcher.h"

namespace GameLogic::AI {

using GameCore::BaseObjects::BaseObject;

void ForwardRaycasterAI::Register(engine::TypeRegistry& types) {
  types.Add<ForwardRaycasterAI>("ForwardRaycasterAI", "GameLogic.AI")
      .Base<AILogic>()
      .Field("_jumpDistance", &ForwardRaycasterAI::_jumpDistance,
             "length of one line, the racers' jump distance; the probe reaches 1.1 of it")
      .Field("_deadRate", &ForwardRaycasterAI::_deadRate,
             "chance, 0 to 1, of jumping at a dangerous obstacle; the variable the difficulty controller writes")
      .Field("_sphereCastRadius", &ForwardRaycasterAI::_sphereCastRadius, "radius of the probe")
      .Field("_raycastLayer", &ForwardRaycasterAI::_raycastLayer, "physics layers the probe can hit");
}

bool ForwardRaycasterAI::CanJump(BaseObject& invoker) {
  const Components::Jumpable* jumpable = invoker.Component<Components::Jumpable>();
  // From the line the racer stands on or is landing on, in its lane, where its next hop starts:
  // a racer deciding in mid-hop, held short of its line (a ring stops a hop) or carried aside
  // (a raft) would otherwise look at the wrong stretch, and its next hop lands up to two lines
  // on from where it is.
  const engine::Vec3 from = jumpable ? jumpable->LinePosition() : invoker.GetTransform().Position();
  const Components::ObstacleIdentity* obstacle = ObstacleAhead(invoker.World(), from);
  if (!obstacle) return true;
  return SafeFor(*obstacle, SecondsOnLineAhead(invoker, jumpable)) || invoker.World().Random().Value() <= _deadRate.Value();
}

float ForwardRaycasterAI::SecondsOnLineAhead(BaseObject& invoker, const Components::Jumpable* jumpable) {
  const float hop = jumpable ? jumpable->JumpDuration() : 0.0f;
  // The next decision comes a clock interval after this one, and not before the hop is over.
  const Components::Clock* clock = invoker.Component<Components::Clock>();
  return std::max(clock ? clock->ClockDelta() : 0.0f, hop) + hop;
}

const Components::ObstacleIdentity* ForwardRaycasterAI::ObstacleAhead(engine::World& world, const engine::Vec3& origin) const {
  const auto hit = world.Physics().SphereCast(origin, _sphereCastRadius,
                                                        engine::Vec3(0.0f, 0.0f, 1.0f), _jumpDistance.Value() * 1.1f,
                                                        _raycastLayer);
  return hit ? ObstacleOf(*hit->collider) : nullptr;
}

namespace {

// The base object's ObstacleIdentity (exact type), read from its component list: the base
// object's cache would take a map node the first time each obstacle is looked at, mid-race.
Components::ObstacleIdentity* IdentityOf(BaseObject& base) {
  for (const engine::Handle<GameCore::BaseObjects::BaseComponent>& entry : base.Components()) {
    GameCore::BaseObjects::BaseComponent* component = entry.Lock();
    if (component && typeid(*component) == typeid(Components::ObstacleIdentity))
      return static_cast<Components::ObstacleIdentity*>(component);
  }
  return nullptr;
}

// The component of exact type T beside the obstacle's identity, or nullptr.
template <typename T>
const T* BesideOf(const Components::ObstacleIdentity& obstacle) {
  for (const engine::Handle<GameCore::BaseObjects::BaseComponent>& entry : obstacle.Container().Get().Components()) {
    GameCore::BaseObjects::BaseComponent* component = entry.Lock();
    if (component && typeid(*component) == typeid(T)) return static_cast<const T*>(component);
  }
  return nullptr;
}

}  // namespace

bool ForwardRaycasterAI::SafeFor(const Components::ObstacleIdentity& obstacle, float seconds) {
  if (!obstacle.IsSafe()) return false;
  // Safe now but turning dangerous while the racer is on the line is no safer than dangerous:
  // racers that hopped on the last safe moment, or onto hammers winding up, were hit and, back
  // at the start after their release time, arrived at the same moment of the cycle again.
  const auto* switcher = BesideOf<Components::ObstacleSafeSwitcher>(obstacle);
  if (switcher && switcher->SecondsToSwitch() <= seconds) return false;
  const auto* puncher = BesideOf<Components::ObstacleIdentitySafeUnsafePuncher>(obstacle);
  return !puncher || puncher->SecondsToSwitch() > seconds;
}

Components::ObstacleIdentity* ForwardRaycasterAI::ObstacleOf(const engine::Collider& hit) {
  const engine::Transform* parent = hit.GetTransform().Parent();
  BaseObject* base = parent ? parent->Object().GetComponent<BaseObject>() : nullptr;
  if (!base) return nullptr;
  if (Components::ObstacleIdentity* obstacle = IdentityOf(*base)) return obstacle;
  const engine::Transform* grandparent = parent->Parent();
  BaseObject* outer = grandparent ? grandparent->Object().GetComponent<BaseObject>() : nullptr;
  return outer ? IdentityOf(*outer) : nullptr;
}

}  // namespace GameLogic::AI
