// A racer's hop: one jump moves the racer's root one line forward along world +Z in a short
// arc. Targets are not accumulated: after its N-th jump a racer lands on its start point plus
// N jump distances, so the jump count is the line it is on. The timing of one jump, from its
// start: the collider is off for the first 20% (zones do not see the racer), the next jump is
// refused until 60% have passed, and the end commands run when the arc completes at 100%.
// The previous arc is not stopped by the next jump: for its last 40% two tweens move the
// racer, the newer one writing last, and the older one still runs the end commands.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/tweens/tween.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object_commands/base_object_command_list.h"
#include "game/core/commands/i_command.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/float_reference.h"
#include "game/players/jumping/borrowed_reference.h"

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace GameLogic::Components {

class Jumpable : public GameCore::BaseObjects::BaseComponent, public GameCore::Commands::ICommand {
 public:
  static void Register(engine::TypeRegistry& types);

  // One jump, unless CanJump or the racer's CanMove is false.
  void Jump();
  // The command form, so a Jumpable can sit in any command list.
  void Execute() override { Jump(); }
  // The world position of the racer's start line; its spawner sets it as it places the racer.
  void SetStartPoint(const engine::Vec3& point) { _startPoint = point; }
  // Tweens the racer's world Y back to the start point's over 0.2 s, leaving X and Z free.
  void ResetY();
  // The delayed steps of a jump, called by name: the next jump is allowed again, and the
  // collider comes back on.
  void Afterjump();
  void EnableCollider();

  // Seconds from take-off to landing.
  float JumpDuration() const { return _jumpDuration.Value(); }
  // Jumps since the racer was last enabled: the line it is on.
  int Jumps() const { return jumps; }
  // Whether an arc still carries the racer: it has not landed on its line yet.
  bool InTheAir() const;
  // Where the racer stands once landed: its start point plus its jumps.
  engine::Vec3 LinePosition() const;
  GameCore::Variables::BoolReference& CanJump() { return _canJump; }
  const GameCore::Variables::BoolReference& CanJump() const { return _canJump; }
  void SetCanJump(const GameCore::Variables::BoolReference& canJump) { _canJump = canJump; }
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList& StartJump() { return _startJump; }
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList& EndJump() { return _endJump; }

  void Init() override;
  void EnableObject() override;
  void OnDestroyed() override;

 private:
  // The racer's root, which jumps move.
  engine::SceneObject& Racer() const;
  engine::Collider& JumpCollider() const;

  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _startJump;
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList _endJump;
  GameCore::Variables::FloatReference _jumpDuration;
  GameCore::Variables::FloatReference _jumpDistance;
  GameCore::Variables::FloatReference _jumpPower;
  GameCore::Variables::BoolReference _canJump;
  // The racer's PlayerIdentity.CanMove, or _localCanMove when the racer has no identity.
  BorrowedReference<GameCore::Variables::BoolReference> _canMove;
  engine::Vec3 _startPoint{0.0f};
  engine::Handle<engine::Collider> _collider;
  int jumps = 0;
  GameCore::Variables::BoolReference _localCanMove;
  // The arcs still in the air. Their completions call back into this component, so should it
  // go before the racer they move, they land without calling back.
  std::vector<engine::Tween> _arcs;
};

}  // namespace GameLogic::Components
