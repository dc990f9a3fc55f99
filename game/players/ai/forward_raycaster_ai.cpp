#include "game/players/ai/forward_raycaster_ai.h"

#include <typeinfo>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/random/random.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/jumpable.h"
#include "game/track/obstacles/obstacle_identity.h"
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
  const Components::ObstacleIdentity* obstacle = ObstacleAhead(invoker.World(), invoker.GetTransform().Position());
  if (!obstacle) return true;
  const Components::Jumpable* jumpable = invoker.Component<Components::Jumpable>();
  const float hop = jumpable ? jumpable->JumpDuration() : 0.0f;
  return SafeForHop(*obstacle, hop) || invoker.World().Random().Value() <= _deadRate.Value();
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

bool ForwardRaycasterAI::SafeForHop(const Components::ObstacleIdentity& obstacle, float hopSeconds) {
  if (!obstacle.IsSafe()) return false;
  // Safe now but turning dangerous before the hop lands is no safer than dangerous: racers that
  // hopped on the last safe moment were hit and, back after their release time, did it again.
  const auto* switcher = BesideOf<Components::ObstacleSafeSwitcher>(obstacle);
  return !switcher || switcher->SecondsToSwitch() > hopSeconds;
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
