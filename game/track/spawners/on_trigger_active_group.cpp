/*
 * Links a zone's entry list to the activation of one object. The zone is looked up in
 * InjectDependencies, Init puts the component's own command in the zone's list, and OnDestroyed
 * takes it out again. In between, each firing of that list calls Activate.
 */
#include "game/track/spawners/on_trigger_active_group.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/player_identity.h"
#include "game/players/views/required_field.h"

namespace GameLogic::Components {

void OnTriggerActiveGroup::Register(engine::TypeRegistry& types) {
  types.Add<OnTriggerActiveGroup>("OnTriggerActiveGroup", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_target", &OnTriggerActiveGroup::_target, "the scene object revealed when the player enters the zone")
      .Field("_actualPlayerID", &OnTriggerActiveGroup::_actualPlayerID, "the human player's racer id")
      .Method("Activate", &OnTriggerActiveGroup::Activate);
}

void OnTriggerActiveGroup::InjectDependencies() {
  // A base object without a zone is passed over here; Init is where its absence becomes an error.
  if (Triggerable* zone = Container().Get().Component<Triggerable>()) _triggerabe = *zone;
}

void OnTriggerActiveGroup::Init() {
  BaseComponent::Init();
  RequiredField(_triggerabe, *this, "the base object's Triggerable").OnEnter().Insert(&_activate);
}

void OnTriggerActiveGroup::OnDestroyed() {
  // The zone may outlive this component; its list must not keep a command that is gone.
  if (Triggerable* zone = _triggerabe.Lock()) zone->OnEnter().Remove(&_activate);
}

void OnTriggerActiveGroup::Activate() {
  // The zone stores the entering collider before it runs its list, so Target is the one that
  // caused this call.
  const engine::Collider* entering = RequiredField(_triggerabe, *this, "the base object's Triggerable").Target();
  if (!entering) throw engine::MissingReferenceError("OnTriggerActiveGroup on '" + Object().Name() + "': the zone has no Target");
  const PlayerIdentity* racer = entering->Object().GetComponent<PlayerIdentity>();
  // A zone with WorksOnPlayer off also fires for colliders without a PlayerIdentity, so racer may
  // be null. _target is checked only after the ids match, so an opponent's entry never reports it
  // as unset.
  if (racer && racer->PlayerID().Value() == _actualPlayerID.Value())
    RequiredField(_target, *this, "_target").SetActive(true);
}

}  // namespace GameLogic::Components
