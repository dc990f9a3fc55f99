/*
 * Keeps one waiting routine per racer and hands the racer back to the StayAffector that armed it
 * when the wait ends. Affect starts the wait; a jump, leaving the zone or disabling stops it
 * through CancelAffect.
 */
#include "game/track/obstacles/stay_affectable.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/jumpable.h"
#include "game/track/obstacles/stay_affector.h"

namespace GameLogic::Components {

void StayAffectable::Register(engine::TypeRegistry& types) {
  types.Add<StayAffectable>("StayAffectable", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Method("CancelAffect", &StayAffectable::CancelAffect);
}

void StayAffectable::Init() {
  BaseComponent::Init();
  if (Jumpable* jumpable = Container().Get().Component<Jumpable>()) {
    _jumpable = jumpable;
    jumpable->StartJump().Insert(&_cancelOnJump);
  }
}

void StayAffectable::DisableObject() {
  CancelAffect();
  BaseComponent::DisableObject();
}

void StayAffectable::OnDestroyed() {
  if (Jumpable* jumpable = _jumpable.Lock()) jumpable->StartJump().Remove(&_cancelOnJump);
}

void StayAffectable::Affect(StayAffector& affector, float affectTime) {
  CancelAffect();
  _armedBy = affector;
  _worker = StartRoutine(Waiting(affector, affectTime));
}

void StayAffectable::CancelAffect() { StopRoutine(_worker); }

void StayAffectable::CancelAffectBy(const StayAffector& affector) {
  // Entering zone A, then B, then leaving A keeps B's timer, because _armedBy is B by then.
  if (_armedBy.Lock() == &affector) CancelAffect();
}

engine::Routine StayAffectable::Waiting(engine::Handle<StayAffector> affector, float affectTime) {
  co_await engine::WaitSeconds(affectTime);
  // The affector may be destroyed during the wait; then nothing happens.
  if (StayAffector* target = affector.Lock()) target->Affect(Container().Get());
}

}  // namespace GameLogic::Components
