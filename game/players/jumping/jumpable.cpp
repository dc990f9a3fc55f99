/*
 * Moves a racer from line to line with position tweens whose targets are computed from the start
 * point and a jump count. Jump closes its own flag, counts the hop, runs the start commands, hides
 * the collider and launches the arc; two delayed calls and the arc's completion then undo or
 * finish these steps. Init must have run first, because it binds the command lists and the CanMove
 * flag that Jump reads. Enabling the racer resets the count and both flags.
 */
#include "game/players/jumping/jumpable.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/tweens/tweens.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/player_identity.h"

namespace GameLogic::Components {

void Jumpable::Register(engine::TypeRegistry& types) {
  types.Add<Jumpable>("Jumpable", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_startJump", &Jumpable::_startJump, "commands run at the start of every jump, on the racer")
      .Field("_endJump", &Jumpable::_endJump, "commands run when a jump's arc completes, on the racer")
      .Field("_jumpDuration", &Jumpable::_jumpDuration, "length of one jump in seconds")
      .Field("_jumpDistance", &Jumpable::_jumpDistance, "length of one line along world Z")
      .Field("_jumpPower", &Jumpable::_jumpPower, "height of the jump arc")
      .Field("_canJump", &Jumpable::_canJump,
             "the racer's own flag: false from the start of a jump until 60% of it has passed")
      .Field("_startPoint", &Jumpable::_startPoint, "world position of the racer's start line; set by its spawner")
      .Field("_collider", &Jumpable::_collider, "the racer's collider that trigger zones detect")
      .Method("Afterjump", &Jumpable::Afterjump)
      .Method("EnableCollider", &Jumpable::EnableCollider);
}

void Jumpable::Init() {
  BaseComponent::Init();
  GameCore::BaseObjects::BaseObject& racer = Container().Get();
  _startJump.Init(racer);
  // The landing callback runs this list without passing a racer, so the list has to receive it
  // here.
  _endJump.Init(racer);
  if (PlayerIdentity* identity = racer.Component<PlayerIdentity>()) {
    _canMove = {*identity, identity->CanMove()};
  } else {
    // Without an identity a constant true stands in; left unbound, the reference would lock to
    // null and Jump would refuse every hop.
    _localCanMove.UseReference = false;
    _localCanMove.Constant = true;
    _canMove = {*this, _localCanMove};
  }
}

void Jumpable::EnableObject() {
  BaseComponent::EnableObject();
  // A jump cut short by a knock-out must not re-arm or uncover the next one early.
  CancelInvoke("Afterjump");
  CancelInvoke("EnableCollider");
  _canJump.SetValue(true);
  JumpCollider().SetEnabled(true);
  // Targets are counted from the start point again, so the next jump leads to the first line after
  // it.
  jumps = 0;
}

void Jumpable::OnDestroyed() {
  // The tweens themselves go on and still land the racer; only the callback into this component is
  // removed.
  for (engine::Tween& arc : _arcs) arc.OnComplete(nullptr);
}

void Jumpable::Jump() {
  const GameCore::Variables::BoolReference* canMove = _canMove.Lock();
  if (!_canJump.Value() || !canMove || !canMove->Value()) return;
  // Looked up before anything changes, so a configuration fault leaves the racer ready.
  engine::SceneObject& racer = Racer();
  engine::Collider& collider = JumpCollider();

  // Closed before the start commands run, so a command among them that asks for another jump is
  // turned away by the test above.
  _canJump.SetValue(false);
  ++jumps;  // before the start commands, which already see the new line
  _startJump.Execute(Container().Get());
  collider.SetEnabled(false);

  // X and Y come from the start point: a racer pushed aside returns to its line.
  const engine::Vec3 target(_startPoint.x, _startPoint.y, _startPoint.z + _jumpDistance.Value() * jumps);
  const float duration = _jumpDuration.Value();
  // The completion captures no more than a pointer, so the tween stores it without allocating.
  std::erase_if(_arcs, [](const engine::Tween& arc) { return !arc.IsActive(); });
  // More than one arc can be listed, as the next jump may start before this one lands; finished
  // ones were dropped just above, which keeps the list short.
  _arcs.push_back(World().Tweens().Jump(racer, target, _jumpPower.Value(), 1, duration).OnComplete([this] {
    _endJump.Execute();
  }));
  // For a duration of 0.5 s the collider returns at 0.1 s, the next jump is allowed at 0.3 s and
  // the arc lands at 0.5 s.
  Invoke("Afterjump", duration * 0.6f);
  Invoke("EnableCollider", duration * 0.2f);
}

bool Jumpable::InTheAir() const {
  for (const engine::Tween& arc : _arcs)
    if (arc.IsActive()) return true;
  return false;
}

engine::Vec3 Jumpable::LinePosition() const {
  // This matches the target in Jump, so during an arc it already gives the landing line: start Z
  // 2, distance 1.5 and 3 jumps make 6.5.
  return {_startPoint.x, _startPoint.y, _startPoint.z + _jumpDistance.Value() * jumps};
}

void Jumpable::ResetY() { World().Tweens().MoveY(Racer(), _startPoint.y, 0.2f); }

void Jumpable::Afterjump() { _canJump.SetValue(true); }

void Jumpable::EnableCollider() { JumpCollider().SetEnabled(true); }

engine::SceneObject& Jumpable::Racer() const {
  if (Container().IsMissing())
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "no base object"));
  return Container().Get().Object();
}

engine::Collider& Jumpable::JumpCollider() const {
  if (_collider.IsMissing())
    throw engine::MissingReferenceError(engine::ComponentFault(*this, "_collider is not set"));
  return _collider.Get();
}

}  // namespace GameLogic::Components
