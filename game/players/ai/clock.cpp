#include "game/players/ai/clock.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void Clock::Register(engine::TypeRegistry& types) {
  types.Add<Clock>("Clock", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_clockDelta", &Clock::_clockDelta, "seconds of game time between two decisions; read anew for every wait")
      .Field("_logic", &Clock::_logic, "the decision asset asked on every tick");
}

void Clock::Init() {
  BaseComponent::Init();
  GameCore::BaseObjects::BaseObject& racer = Container().Get();
  if (Jumpable* jumpable = racer.Component<Jumpable>()) _commands.Insert(jumpable);
  if (PlayerIdentity* identity = racer.Component<PlayerIdentity>()) _identity = *identity;
}

void Clock::EnableObject() {
  BaseComponent::EnableObject();
  StopRoutine(_worker);
  // Hosted by the racer's base object: when a fresh racer wakes, its base object is enabled
  // before the child this clock may sit on has woken, and a child not yet awake hosts nothing.
  _worker = Container().Get().StartRoutine(TickRoutine());
}

void Clock::DisableObject() {
  if (_worker.IsRunning() && IsActiveAndEnabled()) StopRoutine(_worker);
  BaseComponent::DisableObject();
}

void Clock::OnDestroyed() { StopRoutine(_worker); }

engine::Routine Clock::TickRoutine() {
  while (Container().Get().IsActiveAndEnabled()) {
    co_await engine::WaitSeconds(_clockDelta.Value());
    Tick();
  }
}

void Clock::Tick() {
  const bool jump = RequiredField(_logic, *this, "_logic").CanJump(Container().Get());
  if (jump && RequiredField(_identity, *this, "the racer's PlayerIdentity").CanMove().Value()) _commands.Execute();
}

}  // namespace GameLogic::Components
