// Looks one line ahead before a hop: a sphere cast along world +Z from the line the racer stands
// or is landing on (its Jumpable's line; without one, its base object), 1.1 lines long, against the designer's layers. A free path, or anything that is not a
// dangerous obstacle, says jump; a safe one that a blinking or a pulse will turn dangerous
// before the racer can be off its line again (the hop there, the wait for its next decision
// and the hop on) counts as dangerous; a dangerous obstacle says jump only with the dead rate's
// chance. The collider hit may sit up to two levels below the obstacle's base object: its
// parent's base object is asked for an ObstacleIdentity, then that one's parent's. Created in
// the editor under "Game/AI/ForwardRaycasterAI".
#pragma once

#include "engine/content/layer_mask.h"
#include "game/core/variables/float_reference.h"
#include "game/players/ai/ai_logic.h"

namespace engine {
class Collider;
}
namespace GameLogic::Components {
class Jumpable;
class ObstacleIdentity;
}

namespace GameLogic::AI {

class ForwardRaycasterAI : public AILogic {
 public:
  static void Register(engine::TypeRegistry& types);

  bool CanJump(GameCore::BaseObjects::BaseObject& invoker) override;
  // The obstacle the probe from `origin` meets first, or nullptr: from the racer, its danger is
  // what CanJump weighs against the dead rate; a headless player probes from the line it is
  // landing on, and from a line before it for what it stands on.
  const Components::ObstacleIdentity* ObstacleAhead(engine::World& world, const engine::Vec3& origin) const;
  float JumpDistance() const { return _jumpDistance.Value(); }

 private:
  // Whether `obstacle` is safe and, if it blinks or pulses, stays safe for `seconds`.
  static bool SafeFor(const Components::ObstacleIdentity& obstacle, float seconds);
  // How long the racer would stand on the line ahead: from this decision to the end of the hop
  // that its next decision can start.
  static float SecondsOnLineAhead(GameCore::BaseObjects::BaseObject& invoker, const Components::Jumpable* jumpable);
  // The ObstacleIdentity that `hit` belongs to, or nullptr.
  static Components::ObstacleIdentity* ObstacleOf(const engine::Collider& hit);

  GameCore::Variables::FloatReference _jumpDistance;
  GameCore::Variables::FloatReference _deadRate;
  float _sphereCastRadius = 0.0f;
  engine::LayerMask _raycastLayer;
};

}  // namespace GameLogic::AI
