/*
 * Connects an obstacle's zone to the stay timers of the racers in it. Init puts _cast on the
 * zone's entry list and _release on its exit list; entry arms the racer's StayAffectable, exit
 * disarms it through Release, and a timer that runs out calls back into Affect.
 */
#include "game/track/obstacles/stay_affector.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "engine/core/scene_object.h"
#include "game/track/obstacles/stay_affectable.h"
#include "game/track/zones/triggerable.h"

namespace GameLogic::Components {

void StayAffector::Register(engine::TypeRegistry& types) {
  types.Add<StayAffector>("StayAffector", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_safeTime", &StayAffector::_safeTime, "seconds a racer may stay after entering; read once, at start")
      .Field("_onAffectTarget", &StayAffector::_onAffectTarget, "commands run on a racer that stayed too long")
      .Field("_onAffectSelf", &StayAffector::_onAffectSelf, "commands run on the obstacle when a racer stayed too long");
}

void StayAffector::Init() {
  BaseComponent::Init();
  GameCore::BaseObjects::BaseObject& obstacle = Container().Get();
  _onAffectTarget.Init(obstacle);
  _onAffectSelf.Init(obstacle);
  if (Triggerable* triggerable = obstacle.Component<Triggerable>()) {
    _triggerable = triggerable;
    // Must exist before its address joins the entry list below, and must not be emplaced again
    // while it is listed.
    _cast.emplace(*this, *triggerable, _safeTime.Value());
    triggerable->OnEnter().Insert(&*_cast);
    triggerable->OnExit().Insert(&_release);
  }
}

void StayAffector::Release() {
  Triggerable* triggerable = _triggerable.Lock();
  // The exit command gets no argument, so the racer leaving is taken from the zone's current
  // target.
  engine::Collider* target = triggerable ? triggerable->Target() : nullptr;
  if (!target) return;
  if (StayAffectable* affectable = target->Object().GetComponent<StayAffectable>()) affectable->CancelAffectBy(*this);
}

void StayAffector::OnDestroyed() {
  // The zone may outlive the affector; it must not run a destroyed one's command.
  if (Triggerable* triggerable = _triggerable.Lock()) {
    // _cast has a value here, because Init sets it along with _triggerable.
    triggerable->OnEnter().Remove(&*_cast);
    triggerable->OnExit().Remove(&_release);
  }
}

void StayAffector::Affect(GameCore::BaseObjects::BaseObject& _target) {
  _onAffectTarget.Execute(_target);
  _onAffectSelf.Execute(Container().Get());
}

}  // namespace GameLogic::Components
